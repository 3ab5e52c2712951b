/*
 * Parses XML parts in place and offers lookups that ignore namespace prefixes. The constructor
 * first runs verifier over the raw text, which refuses a document type declaration and counts
 * element nesting against profondeurMaxXml. Only then does it parse, turning parse errors into
 * ErreurDocument. The lookup helpers compare local names only, so w:tbl and tbl match alike.
 */
#include "documents/xml.hpp"

#include <algorithm>

#include "korvane/documents/erreurs.hpp"

namespace korvane::documents {
namespace {

bool commencePar(std::string_view texte, std::size_t position, std::string_view debut) {
  // substr clips at the text's end, so a prefix cut short by the end simply fails to match.
  return texte.substr(position, debut.size()) == debut;
}

bool estDoctype(std::string_view texte, std::size_t position) {
  constexpr std::string_view doctype = "<!doctype";
  const auto debut = texte.substr(position, doctype.size());
  // a | 0x20 lowers an ASCII capital, so <!DOCTYPE and <!DocType both match. A text that ends
  // before the full word does not.
  return std::equal(debut.begin(), debut.end(), doctype.begin(), doctype.end(),
                    [](char a, char b) { return (a | 0x20) == b || a == b; });
}

// The end of the start tag at `position`, quoted values skipped; counts one more level unless
// the element closes itself. Throws ErreurDocument xml_trop_profond beyond the bound.
std::size_t finBalise(std::string_view texte, std::size_t position, int& profondeur) {
  // Quote state lets a > inside an attribute value pass without ending the tag.
  char guillemet = 0;
  std::size_t fin = position + 1;
  for (; fin < texte.size(); ++fin) {
    const char c = texte[fin];
    if (guillemet != 0) {
      if (c == guillemet) {
        guillemet = 0;
      }
    } else if (c == '"' || c == '\'') {
      guillemet = c;
    } else if (c == '>') {
      break;
    }
  }
  // A tag ending in /> closes itself and adds no level. With the bound of 256, the 257th open
  // element throws.
  if (texte[fin - 1] != '/' && ++profondeur > profondeurMaxXml) {
    throw ErreurDocument("xml_trop_profond", "XML imbriqué sur plus de " +
                                                 std::to_string(profondeurMaxXml) + " niveaux");
  }
  return fin + 1;
}

// Refuses a document type declaration and nesting beyond the bound before the recursive parser
// sees the text.
void verifier(std::string_view texte) {
  int profondeur = 0;
  std::size_t position = texte.find('<');
  const auto sauterA = [&](std::size_t depuis, std::string_view fin) {
    const auto trouve = texte.find(fin, depuis);
    return trouve == std::string_view::npos ? texte.size() : trouve + fin.size();
  };
  while (position < texte.size()) {
    const char apres = position + 1 < texte.size() ? texte[position + 1] : '\0';
    // Only a < followed by something other than !, ? or / opens an element and counts a level.
    if (apres != '!' && apres != '?' && apres != '/') {
      position = finBalise(texte, position, profondeur);
    } else if (commencePar(texte, position, "<!--")) {
      position = sauterA(position + 4, "-->");
    } else if (commencePar(texte, position, "<![CDATA[")) {
      position = sauterA(position + 9, "]]>");
    } else if (estDoctype(texte, position)) {
      throw ErreurDocument("xml_doctype", "XML avec une déclaration de type de document");
    } else if (commencePar(texte, position, "<!")) {
      // Other <! declarations are skipped to the next >.
      position = sauterA(position + 2, ">");
    } else if (commencePar(texte, position, "<?")) {
      position = sauterA(position + 2, "?>");
    } else {  // an end tag
      // Never below zero, so extra end tags cannot let later elements nest deeper unnoticed.
      profondeur = std::max(profondeur - 1, 0);
      position = sauterA(position + 2, ">");
    }
    // Text between tags is skipped by jumping to the next <. An unclosed comment or CDATA ends the
    // scan.
    position = texte.find('<', position);
  }
}

}  // namespace

DocumentXml::DocumentXml(std::string texte)
    : texte_(std::move(texte)), document_(std::make_unique<rapidxml::xml_document<char>>()) {
  verifier(texte_);
  try {
    // With parse_no_data_nodes an element's text is kept only as its value, which valeur reads.
    document_->parse<rapidxml::parse_no_data_nodes>(texte_.data());
  } catch (const rapidxml::parse_error& e) {
    throw ErreurDocument("xml_illisible", std::string("XML illisible : ") + e.what());
  }
}

std::string_view nomLocal(const NoeudXml& noeud) {
  const std::string_view nom(noeud.name(), noeud.name_size());
  const auto deuxPoints = nom.find(':');
  return deuxPoints == std::string_view::npos ? nom : nom.substr(deuxPoints + 1);
}

std::string_view valeur(const NoeudXml& noeud) { return {noeud.value(), noeud.value_size()}; }

// Prefixes are ignored here too, so r:id matches "id". The first match wins, and an absent
// attribute is indistinguishable from an empty one.
std::string_view attribut(const NoeudXml& noeud, std::string_view nom) {
  for (const auto* a = noeud.first_attribute(); a != nullptr; a = a->next_attribute()) {
    std::string_view nomAttribut(a->name(), a->name_size());
    const auto deuxPoints = nomAttribut.find(':');
    if (deuxPoints != std::string_view::npos) {
      nomAttribut.remove_prefix(deuxPoints + 1);
    }
    if (nomAttribut == nom) {
      return {a->value(), a->value_size()};
    }
  }
  return {};
}

const NoeudXml* enfant(const NoeudXml& parent, std::string_view nom) {
  // Returns the first match in document order.
  for (const auto* n = parent.first_node(); n != nullptr; n = n->next_sibling()) {
    if (nomLocal(*n) == nom) {
      return n;
    }
  }
  return nullptr;
}

const NoeudXml* suivant(const NoeudXml& noeud, std::string_view nom) {
  for (const auto* n = noeud.next_sibling(); n != nullptr; n = n->next_sibling()) {
    if (nomLocal(*n) == nom) {
      return n;
    }
  }
  return nullptr;
}

}  // namespace korvane::documents
