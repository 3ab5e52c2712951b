#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace korvane::service {

enum class Codage { aucun, gzip, brotli };

// The encoding to answer with for an `Accept-Encoding` value: brotli, else gzip, when listed
// without q=0.
Codage codageAccepte(std::string_view acceptEncoding);
// The `Content-Encoding` name of an encoding.
const char* nomCodage(Codage codage);
// Whether a content type is worth compressing (texts, JSON, JavaScript, SVG, WebAssembly).
bool compressible(std::string_view type);

// A compressor fed piece by piece: each call returns what is ready, the last one (`fin`) closes
// the stream. Throws std::runtime_error when the library fails.
class Compresseur {
 public:
  Compresseur() = default;
  Compresseur(const Compresseur&) = delete;
  Compresseur& operator=(const Compresseur&) = delete;
  Compresseur(Compresseur&&) = delete;
  Compresseur& operator=(Compresseur&&) = delete;
  virtual ~Compresseur() = default;
  virtual std::string compresser(std::string_view morceau, bool fin) = 0;
};

std::unique_ptr<Compresseur> creerCompresseur(Codage codage);

}  // namespace korvane::service
