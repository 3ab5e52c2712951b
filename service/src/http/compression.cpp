/*
 * Chooses a response encoding from Accept-Encoding and compresses bodies as a stream.
 * codageAccepte reads the header through `accepte` and prefers brotli over gzip. creerCompresseur
 * then gives a Gzip or a Brotli object, and each owns one library encoder state for one stream.
 * The body is fed piece by piece, each call returns the output ready so far, and the call with
 * `fin` finishes the stream.
 */
#include "http/compression.hpp"

#include <brotli/encode.h>
// next_in as a pointer to const: the input is never written.
#define ZLIB_CONST
#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <stdexcept>
#include <string>

namespace korvane::service {
namespace {

// Whether `jeton` is listed in an Accept-Encoding value with a non-zero weight.
bool accepte(std::string_view valeur, std::string_view jeton) {
  // Example with `jeton` "br": "gzip;q=0, br" first yields "gzip", which is skipped by name. It
  // then yields " br", trimmed to "br", which has no parameters, so the result is true. "br;q=0"
  // reaches the weight, strtod gives 0, so the result is false. "br;q=0.5" and a parameter other
  // than q are accepted. Only the first element with the name is weighed, and names compare
  // case-sensitively.
  while (!valeur.empty()) {
    const auto fin = valeur.find(',');
    auto element = valeur.substr(0, fin);
    valeur = fin == std::string_view::npos ? std::string_view() : valeur.substr(fin + 1);
    element.remove_prefix(std::min(element.find_first_not_of(' '), element.size()));
    const auto parametres = element.find(';');
    auto nom = element.substr(0, parametres);
    nom = nom.substr(0, nom.find_last_not_of(' ') + 1);
    if (nom != jeton) {
      continue;
    }
    if (parametres == std::string_view::npos) {
      return true;
    }
    auto poids = element.substr(parametres + 1);
    poids.remove_prefix(std::min(poids.find_first_not_of(' '), poids.size()));
    // Text that strtod cannot read as a number gives 0, so it counts as refused.
    return !poids.starts_with("q=") ||
           std::strtod(std::string(poids.substr(2)).c_str(), nullptr) > 0;
  }
  return false;
}

constexpr std::size_t tailleBloc = 16384;

class Gzip final : public Compresseur {
 public:
  Gzip() {
    // 15 bits of window plus 16: a gzip header and trailer rather than zlib's.
    if (deflateInit2(&flux_, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) !=
        Z_OK) {
      throw std::runtime_error("zlib ne s'initialise pas");
    }
  }
  // Copies and moves are deleted so that deflateEnd never ends one zlib state twice.
  Gzip(const Gzip&) = delete;
  Gzip& operator=(const Gzip&) = delete;
  Gzip(Gzip&&) = delete;
  Gzip& operator=(Gzip&&) = delete;
  ~Gzip() override { deflateEnd(&flux_); }

  std::string compresser(std::string_view morceau, bool fin) override {
    std::string sortie;
    std::array<unsigned char, tailleBloc> bloc{};
    flux_.next_in = reinterpret_cast<const Bytef*>(morceau.data());
    flux_.avail_in = static_cast<uInt>(morceau.size());
    int etat = Z_OK;
    // Each pass fills at most one block of 16384 bytes. A block that comes back full may leave
    // output pending, so the loop goes on. With Z_NO_FLUSH the call may keep all input inside zlib
    // and return an empty string. When finishing, the loop also goes on until Z_STREAM_END. For
    // example, 40960 bytes of final output come out as 16384 + 16384 + 8192.
    do {
      flux_.next_out = bloc.data();
      flux_.avail_out = bloc.size();
      etat = deflate(&flux_, fin ? Z_FINISH : Z_NO_FLUSH);
      if (etat == Z_STREAM_ERROR) {
        throw std::runtime_error("zlib : compression impossible");
      }
      sortie.append(reinterpret_cast<const char*>(bloc.data()), bloc.size() - flux_.avail_out);
    } while (flux_.avail_out == 0 || (fin && etat != Z_STREAM_END));
    return sortie;
  }

 private:
  z_stream flux_{};
};

class Brotli final : public Compresseur {
 public:
  Brotli() : etat_(BrotliEncoderCreateInstance(nullptr, nullptr, nullptr)) {
    if (etat_ == nullptr) {
      throw std::runtime_error("brotli ne s'initialise pas");
    }
    // Quality 5: most of the gain of the slow levels at a small part of their time.
    BrotliEncoderSetParameter(etat_, BROTLI_PARAM_QUALITY, 5);
  }
  // Copies and moves are deleted so that the raw encoder pointer is never destroyed twice.
  Brotli(const Brotli&) = delete;
  Brotli& operator=(const Brotli&) = delete;
  Brotli(Brotli&&) = delete;
  Brotli& operator=(Brotli&&) = delete;
  ~Brotli() override { BrotliEncoderDestroyInstance(etat_); }

  std::string compresser(std::string_view morceau, bool fin) override {
    std::string sortie;
    auto disponible = morceau.size();
    const auto* entree = reinterpret_cast<const std::uint8_t*>(morceau.data());
    const auto operation = fin ? BROTLI_OPERATION_FINISH : BROTLI_OPERATION_PROCESS;
    // A null output buffer with zero room makes the encoder keep its output inside;
    // BrotliEncoderTakeOutput then hands it over. The loop stops once all input is consumed and no
    // output is pending. When finishing, it also waits until the encoder reports the stream
    // finished.
    while (true) {
      std::size_t place = 0;
      if (BrotliEncoderCompressStream(etat_, operation, &disponible, &entree, &place, nullptr,
                                      nullptr) == BROTLI_FALSE) {
        throw std::runtime_error("brotli : compression impossible");
      }
      std::size_t taille = 0;
      const auto* produit = BrotliEncoderTakeOutput(etat_, &taille);
      sortie.append(reinterpret_cast<const char*>(produit), taille);
      const bool reste = disponible > 0 || BrotliEncoderHasMoreOutput(etat_) == BROTLI_TRUE;
      if (!reste && (!fin || BrotliEncoderIsFinished(etat_) == BROTLI_TRUE)) {
        return sortie;
      }
    }
  }

 private:
  BrotliEncoderState* etat_;
};

}  // namespace

Codage codageAccepte(std::string_view acceptEncoding) {
  // Brotli wins whenever it is acceptable, whatever the weights: "gzip;q=1, br;q=0.1" gives
  // brotli.
  if (accepte(acceptEncoding, "br")) {
    return Codage::brotli;
  }
  return accepte(acceptEncoding, "gzip") ? Codage::gzip : Codage::aucun;
}

const char* nomCodage(Codage codage) {
  return codage == Codage::brotli ? "br" : codage == Codage::gzip ? "gzip" : "identity";
}

bool compressible(std::string_view type) {
  // Matching by prefix lets parameters pass: "text/html; charset=utf-8" matches "text/".
  constexpr std::array<std::string_view, 6> prefixes{
      "text/",         "application/json", "application/javascript",
      "image/svg+xml", "application/wasm", "application/manifest+json"};
  return std::ranges::any_of(prefixes,
                             [&](std::string_view prefixe) { return type.starts_with(prefixe); });
}

std::unique_ptr<Compresseur> creerCompresseur(Codage codage) {
  // Any value other than brotli, aucun included, yields a gzip compressor.
  if (codage == Codage::brotli) {
    return std::make_unique<Brotli>();
  }
  return std::make_unique<Gzip>();
}

}  // namespace korvane::service
