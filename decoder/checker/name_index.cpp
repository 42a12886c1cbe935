#include "decoder/checker/name_index.h"

#include "decoder/reader/ini_syntax.h"

#include <stdexcept>

namespace kestrom {
namespace {

constexpr std::uint32_t flag_bit = 0x8000'0000u;

// FNV-1a over a name in ASCII lower case, so that names that match hash alike.
std::uint32_t folded_name_hash(std::string_view name) {
    std::uint32_t hash = 2166136261u;
    for (const char c : name) {
        hash = (hash ^ static_cast<unsigned char>(ascii_lower(c))) * 16777619u;
    }
    return hash;
}

} // namespace

NameIndex::NameIndex(std::string_view text)
    : text_(text) {
    if (text.size() >= UINT32_MAX) {
        throw std::length_error("a text of 4 GiB or more"); // cannot happen below the file limit
    }
    clear();
}

std::size_t NameIndex::probe(std::string_view name) const {
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t index = folded_name_hash(name) & mask;; index = (index + 1) & mask) {
        const Slot& slot = slots_[index];
        if (slot.name_size == empty_slot ||
            names_match(text_.substr(slot.name_begin, slot.name_size), name)) {
            return index;
        }
    }
}

std::optional<NameIndex::FirstLine> NameIndex::find(std::string_view name) const {
    const Slot& slot = slots_[probe(name)];
    if (slot.name_size == empty_slot) {
        return std::nullopt;
    }
    return FirstLine{slot.line & ~flag_bit, (slot.line & flag_bit) != 0};
}

std::optional<NameIndex::FirstLine>
NameIndex::find_or_add(std::string_view name, std::uint32_t line_number, bool flagged) {
    Slot& slot = slots_[probe(name)];
    if (slot.name_size != empty_slot) {
        return FirstLine{slot.line & ~flag_bit, (slot.line & flag_bit) != 0};
    }
    const auto begin = name.empty() ? 0 : static_cast<std::uint32_t>(name.data() - text_.data());
    slot = {begin, static_cast<std::uint32_t>(name.size()), line_number | (flagged ? flag_bit : 0)};
    if (++used_ * 4 > slots_.size() * 3) {
        grow();
    }
    return std::nullopt;
}

void NameIndex::clear() {
    slots_.assign(initial_slots, Slot{0, empty_slot, 0});
    slots_.shrink_to_fit();
    used_ = 0;
}

void NameIndex::grow() {
    std::vector<Slot> old(slots_.size() * 2, Slot{0, empty_slot, 0});
    old.swap(slots_);
    for (const Slot& slot : old) {
        if (slot.name_size != empty_slot) {
            slots_[probe(text_.substr(slot.name_begin, slot.name_size))] = slot;
        }
    }
}

} // namespace kestrom
