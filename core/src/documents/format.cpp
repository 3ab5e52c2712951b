/*
 * Recognizes a document's format from its bytes and hands it to the matching reader.
 * detecterFormat checks fixed leading signatures first. A ZIP signature alone is not enough, so it
 * then searches for package part names, first in a window at the start of the data and then in one
 * at its end. lireDocument dispatches on that result and throws ErreurDocument for any format it
 * cannot read.
 */
#include <algorithm>
#include <array>
#include <string_view>

#include "korvane/documents/erreurs.hpp"
#include "korvane/documents/lecture.hpp"

namespace korvane::documents {
namespace {

bool commencePar(std::span<const std::uint8_t> octets, std::span<const std::uint8_t> debut) {
  // False for input shorter than the signature, so an empty span matches none.
  return octets.size() >= debut.size() && std::equal(debut.begin(), debut.end(), octets.begin());
}

bool contient(std::span<const std::uint8_t> octets, std::string_view nom) {
  // A plain byte search, so a match anywhere in the span counts, compressed data included.
  return std::search(octets.begin(), octets.end(), nom.begin(), nom.end(),
                     [](std::uint8_t octet, char c) {
                       return octet == static_cast<std::uint8_t>(c);
                     }) != octets.end();
}

}  // namespace

FormatDocument detecterFormat(std::span<const std::uint8_t> octets) {
  constexpr std::array<std::uint8_t, 4> pdf{'%', 'P', 'D', 'F'};
  constexpr std::array<std::uint8_t, 8> composite{208, 207, 17, 224, 161, 177, 26, 225};
  constexpr std::array<std::uint8_t, 4> zip{'P', 'K', 3, 4};
  if (commencePar(octets, pdf)) {
    return FormatDocument::pdf;
  }
  if (commencePar(octets, composite)) {
    return FormatDocument::xls;
  }
  if (!commencePar(octets, zip)) {
    return FormatDocument::inconnu;
  }
  const auto debut = octets.first(std::min(octets.size(), debutDetection));
  if (contient(debut, "xl/workbook.xml") || contient(debut, "xl/worksheets/")) {
    return FormatDocument::xlsx;
  }
  if (contient(debut, "word/document.xml")) {
    return FormatDocument::docx;
  }
  // The end window is searched only for workbook.xml and word/document.xml, not for
  // xl/worksheets/. A short input is taken whole by both windows.
  const auto fin = octets.last(std::min(octets.size(), finDetection));
  if (contient(fin, "xl/workbook.xml")) {
    return FormatDocument::xlsx;
  }
  return contient(fin, "word/document.xml") ? FormatDocument::docx : FormatDocument::inconnu;
}

DocumentLu lireDocument(std::span<const std::uint8_t> octets) {
  const auto format = detecterFormat(octets);
  switch (format) {
    case FormatDocument::xlsx:
      return lireXlsx(octets);
    case FormatDocument::docx:
      return lireDocx(octets);
    case FormatDocument::pdf:
      // PDF is recognized, but no content is read.
      return {FormatDocument::pdf, {}};
    case FormatDocument::xls:
    case FormatDocument::inconnu:
      break;
  }
  // Both xls and unrecognized input end here, with an error code made of format_ and the format's
  // name.
  throw ErreurDocument("format_" + std::string(nomFormat(format)),
                       "Format non pris en charge : " + std::string(nomFormat(format)));
}

}  // namespace korvane::documents
