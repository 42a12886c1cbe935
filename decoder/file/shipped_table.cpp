#include "decoder/file/shipped_table.h"

namespace kestrom {

std::string shipped_table_hint(const TableFileStatus& status, const std::string& shipped_folder,
                               std::string_view program) {
    if (status.read.outcome != FileReadOutcome::missing || status.folder.empty() ||
        shipped_folder.empty()) {
        return {};
    }
    return "Tabela dołączona do programu jest w folderze „" + shipped_folder +
           "”: skopiuj z niego plik kestrom.ini do folderu „" + status.folder + "” albo uruchom " +
           std::string(program) + " w folderze „" + shipped_folder + "”.";
}

} // namespace kestrom
