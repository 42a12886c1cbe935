#include "decoder/checker/finding_sink.h"

#include "decoder/checker/finding_text.h"

namespace kestrom {
namespace {

constexpr PolishNoun such_findings_noun{"taka uwaga", "takie uwagi", "takich uwag"};

} // namespace

bool FindingSink::counts_as_shown(FindingKind kind, std::size_t line, FindingSeverity severity) {
    KindCount& counted_kind = kinds_[static_cast<std::size_t>(kind)];
    const bool shown = counted_kind.count < max_findings_of_a_kind;
    ++counted_kind.count;
    counted_kind.last_line = line;
    counted_kind.severity = severity;
    if (shown) {
        counted_kind.last_shown_line = line;
    }
    return shown;
}

void FindingSink::finish(std::size_t last_line) {
    for (const KindCount& kind : kinds_) {
        if (kind.count <= max_findings_of_a_kind) {
            continue;
        }
        const std::uint64_t rest = kind.count - max_findings_of_a_kind;
        receiver_.take({last_line, kind.severity,
                        "… i jeszcze " + counted(rest, such_findings_noun) + " jak ta z wiersza " +
                            std::to_string(kind.last_shown_line) + "; ostatnia w wierszu " +
                            std::to_string(kind.last_line)});
    }
}

} // namespace kestrom
