#pragma once

#include "decoder/reader/ini_syntax.h"
#include "decoder/reader/line_starts.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace kestrom {

// A decode table's text indexed by section in one pass over its headers; the key lines, the bulk
// of a table, are looked at only when a lookup searches its own section. Only the sections that a
// VIN check can ask for are kept, the first [main] and the numbered ones up to the check's limit,
// so that other sections cost no memory. The index keeps a view of the text, which must outlive
// it.
class TableIndex {
public:
    // The lines after a section's header, up to the next header: offsets into the text, which
    // the index keeps in 32 bits. No body begins at 0, after its header.
    struct SectionBody {
        std::uint32_t begin = 0;
        std::uint32_t end = 0;
    };

    // Texts of 4 GiB or more throw std::length_error: offsets are kept in 32 bits.
    explicit TableIndex(std::string_view text);

    // The body of the first section called `section` (its asked_name), the only one that lookups
    // search, when it is one that the index keeps; nullptr otherwise. It stays where it is as long
    // as the index.
    const SectionBody* find_section(std::string_view section) const;

    // find_section of table_keys::section_name(number): the check asks its sections by number,
    // which finds them without a name to write, hash and compare.
    const SectionBody* find_numbered_section(std::int32_t number) const {
        const auto at = static_cast<std::size_t>(number);
        if (number <= 0 || at >= numbered_.size() || numbered_[at].begin == 0) {
            return nullptr;
        }
        return &numbered_[at];
    }

    // The first line of `key` (its asked_name) in `body`.
    KeyLine find_key(SectionBody body, std::string_view key) const;

    // A line of a key: where its first byte after the blanks stands, and what it answers.
    struct KeyLineAt {
        std::size_t first;
        KeyLine line;
    };
    // Every line of `key` (its asked_name) in `body`, in their order, found as find_key finds
    // them: the first is the one that find_key gives, and no lookup reads the others.
    std::vector<KeyLineAt> find_all_key_lines(SectionBody body, std::string_view key) const;

    // Two keys asked together, by reference: the check's keys are constants, read where they
    // stand.
    using TwoKeys = std::array<std::string_view, 2>;

    // The first lines of a body as find_two_keys looked at them one by one, when that was all it
    // looked at: where each has its first byte after its blanks, and where the lines after them
    // begin. A later lookup in the same body needs to look only at these and go on from there.
    struct FirstLines {
        static constexpr int most = 3;
        std::array<std::uint32_t, most> firsts{};
        int count = 0;
        bool all_looked_at = false; // false when the walk went on by blocks
        std::uint32_t rest = 0;
    };

    // The walk of find_two_keys over one section: the two keys' lines, and the section's first
    // lines as it looked at them, from which a later lookup in that section goes on. The check asks
    // for the slice's key after dlugosc and nazwa, which mostly stand first. Valid as long as the
    // index.
    class FirstLinesWalk {
    public:
        const std::array<KeyLine, 2>& keys() const { return keys_; }
        // Whether the walk went over `body`.
        bool is_of(SectionBody body) const { return body.begin == body_.begin; }
        // find_key of `key` in the section walked over.
        KeyLine find_key(std::string_view key) const;

    private:
        friend class TableIndex;
        FirstLinesWalk(const TableIndex& index, SectionBody body)
            : index_(&index)
            , body_(body) {}

        const TableIndex* index_;
        SectionBody body_;
        FirstLines looked_at_;
        std::array<KeyLine, 2> keys_{KeyLine::other_line(), KeyLine::other_line()};
    };

    // find_key of both keys, in one walk over the body: the check asks every section for two keys
    // that it knows beforehand. The keys are taken as a lookup compares them: searchable, as the
    // check's own key names are.
    FirstLinesWalk find_two_keys(SectionBody body, const TwoKeys& wanted) const;

    std::string_view text() const { return text_; }

private:
    static bool is_searchable(std::string_view wanted);
    // Calls found_at(text, first) for each line of `body` whose first byte after its blanks is
    // `sought`, `first` where that byte stands, until it returns true.
    template <typename FoundAt>
    void find_key_lines(SectionBody body, SoughtFirstBytes sought, FoundAt found_at) const;
    // The same for the first lines of `body` only, looked at one by one and kept in `looked_at`,
    // which says whether they were all that the search needed.
    template <typename FoundAt>
    void find_in_first_lines(SectionBody body, SoughtFirstBytes sought, FoundAt found_at,
                             FirstLines& looked_at) const;
    // find_key in `body`, whose first lines a walk looked at as `looked_at`.
    KeyLine find_key_after(SectionBody body, const FirstLines& looked_at,
                           std::string_view key) const;
    // Calls found(first, key_line) for each line of `key` (its asked_name) in `body`, in order,
    // until it returns true: the one walk of find_key and find_all_key_lines.
    template <typename Found>
    void for_each_key_line(SectionBody body, std::string_view key, Found found) const;
    // The same for a name that is searchable, as asked_name gives it.
    template <typename Found>
    void for_each_searchable_key_line(SectionBody body, std::string_view wanted, Found found) const;
    // The same for the empty key, by the parse of each line of `body` that may hold it.
    template <typename Found> void for_each_empty_key_line(SectionBody body, Found found) const;
    // find_key of a name that is searchable, as asked_name gives it.
    KeyLine find_searchable_key(SectionBody body, std::string_view wanted) const;
    void add_header(std::string_view name, std::size_t header_begin, std::size_t body_begin);
    // Where the body of a new section goes: nothing when a section of that name came before, or
    // when the index does not keep it.
    SectionBody* new_body(std::string_view name);
    SectionBody* add_numbered(std::int32_t number);

    std::string_view text_;
    SectionBody main_; // a begin of 0 when the text has no [main]
    // The sections named table_keys::section_name(number), at their number, apart from the others:
    // the check asks for them by number. A begin of 0 marks a number without a section.
    std::vector<SectionBody> numbered_;
    SectionBody* open_body_ = nullptr; // the kept section whose body the pass is in
};

} // namespace kestrom
