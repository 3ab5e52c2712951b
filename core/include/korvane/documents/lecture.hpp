#pragma once

#include <cstdint>
#include <span>

#include "korvane/documents/document.hpp"

namespace korvane::documents {

// Bounds of format detection: the first and the last bytes searched for part names.
inline constexpr std::size_t debutDetection = 4'000'000;
inline constexpr std::size_t finDetection = 200'000;

// pdf, xls (compound document), xlsx or docx (ZIP naming their parts), else inconnu. Never
// fails.
FormatDocument detecterFormat(std::span<const std::uint8_t> octets);

// Every worksheet in workbook order, each read up to lignesMaxFeuille rows and
// colonnesMaxFeuille columns (what lies beyond is counted). Throws ErreurDocument for a refused
// archive or part (see ArchiveZip, DocumentXml) and archive_illisible without a workbook part.
DocumentLu lireXlsx(std::span<const std::uint8_t> octets);

// Every table of word/document.xml as a sheet "Tableau N"; no sheet without that part. Throws
// ErreurDocument for a refused archive or part.
DocumentLu lireDocx(std::span<const std::uint8_t> octets);

// The document by its detected format: a pdf has no sheets. Throws ErreurDocument format_xls
// or format_inconnu ("Format non pris en charge : xls"), or the reader's error.
DocumentLu lireDocument(std::span<const std::uint8_t> octets);

}  // namespace korvane::documents
