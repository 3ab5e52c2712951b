#pragma once

#include <string>
#include <string_view>

namespace korvane::documents {

// Whether a number format shows a date or a time: the built-in formats 14 to 22 and 45 to 47,
// or a format code whose first section holds d, m, y, h or s outside brackets, quotes and
// escapes. Never fails.
bool estFormatDate(int identifiant, std::string_view code);

// The calendar date (YYYY-MM-DD) of a serial day number in the workbook's date system, the
// time of day rounded to the millisecond; 1900 serials below 60 count the day Excel inserts.
// None (empty text) outside years 1 to 9999. Never fails.
std::string texteDate(double serie, bool calendrier1904);

}  // namespace korvane::documents
