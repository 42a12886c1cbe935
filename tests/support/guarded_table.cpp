#include "tests/support/guarded_table.h"

#include "decoder/text/table_text.h"

#include <string>

namespace kestrom::test {

GuardedTableReader::GuardedTableReader(std::string_view file_bytes)
    : text_(table_text_from_file_bytes(std::string(file_bytes)).bytes)
    , reader_(text_.view()) {}

} // namespace kestrom::test
