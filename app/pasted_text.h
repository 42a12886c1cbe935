#pragma once

#include <QString>

namespace kestrom {

// What the VIN field takes of a pasted or dropped text: its first line that holds more than
// blanks, without the blanks (space, tab, no-break space) at either end. A VIN copied from a
// document or an e-mail often brings a line break or blanks with it, and a blank in front would
// shift every slice by one position.
QString vin_from_pasted_text(const QString& pasted);

} // namespace kestrom
