#pragma once

#include <boost/property_tree/detail/rapidxml.hpp>
#include <memory>
#include <string>
#include <string_view>

namespace korvane::documents {

namespace rapidxml = boost::property_tree::detail::rapidxml;
using NoeudXml = rapidxml::xml_node<char>;

// Elements nested deeper are refused: the parser descends recursively.
inline constexpr int profondeurMaxXml = 256;

// An XML text parsed in place (entities and character references decoded, no data nodes).
class DocumentXml {
 public:
  // Throws ErreurDocument: xml_doctype for a document type declaration (entity expansion is
  // never attempted), xml_trop_profond beyond profondeurMaxXml, xml_illisible for malformed
  // XML.
  explicit DocumentXml(std::string texte);
  // The parsed nodes point into the text: it never moves.
  DocumentXml(const DocumentXml&) = delete;
  DocumentXml& operator=(const DocumentXml&) = delete;
  DocumentXml(DocumentXml&&) = delete;
  DocumentXml& operator=(DocumentXml&&) = delete;
  ~DocumentXml() = default;

  // The document element; none for a document without one.
  [[nodiscard]] const NoeudXml* racine() const { return document_->first_node(); }

 private:
  std::string texte_;
  std::unique_ptr<rapidxml::xml_document<char>> document_;
};

// The name without its namespace prefix ("w:tbl" gives "tbl").
std::string_view nomLocal(const NoeudXml& noeud);

// The element's text (its first text content, decoded).
std::string_view valeur(const NoeudXml& noeud);

// The attribute with that name without prefix; the empty text when absent.
std::string_view attribut(const NoeudXml& noeud, std::string_view nom);

// The first child element, or the next sibling element, with that name without prefix.
const NoeudXml* enfant(const NoeudXml& parent, std::string_view nom);
const NoeudXml* suivant(const NoeudXml& noeud, std::string_view nom);

}  // namespace korvane::documents
