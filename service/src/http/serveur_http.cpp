/*
 * An HTTP/1.1 server on Boost.Beast, plain or TLS, that serves a Routeur's routes. Etat is shared
 * by the server object and every connection: settings, the io_context for network I/O, a thread
 * pool for application code, the open-connection counter, the stop flag and the registry of
 * connections waiting for a request. Each accepted socket becomes a Canal on its own strand. A
 * Canal reads the headers, finds the route, runs the policy's control on a worker before reading
 * any body byte, then runs the handler on a worker. It writes the answer whole or chunked, and
 * loops while keep-alive holds. arreter closes the acceptor and the idle connections; the
 * destructor then joins the worker pool.
 */
#include "http/serveur_http.hpp"

#include <boost/asio.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>

#include <array>
#include <limits>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <unordered_map>
#include <vector>

#include "http/adresse_client.hpp"
#include "http/compression.hpp"

namespace korvane::service {

namespace beast = boost::beast;
namespace http = beast::http;
namespace net = boost::asio;
namespace ssl = net::ssl;
using tcp = net::ip::tcp;
using Horloge = std::chrono::steady_clock;

namespace {

// The connection of a server that is stopping is closed while it waits for a request.
class CanalBase {
 public:
  CanalBase() = default;
  CanalBase(const CanalBase&) = delete;
  CanalBase& operator=(const CanalBase&) = delete;
  CanalBase(CanalBase&&) = delete;
  CanalBase& operator=(CanalBase&&) = delete;
  virtual ~CanalBase() = default;
  // Called by arreter for connections found in the waiting registry.
  virtual void interrompre() = 0;
};

// Returns -1 for a non-hex character; decoder tests for this before using the value.
int valeurHexa(char c) {
  if (c >= '0' && c <= '9') {
    return c - '0';
  }
  if (c >= 'a' && c <= 'f') {
    return c - 'a' + 10;
  }
  if (c >= 'A' && c <= 'F') {
    return c - 'A' + 10;
  }
  return -1;
}

// Percent-decoding (and `+` as a space in a query); false for a malformed escape.
bool decoder(std::string_view texte, std::string& sortie, bool requete) {
  sortie.clear();
  sortie.reserve(texte.size());
  for (std::size_t i = 0; i < texte.size(); ++i) {
    if (texte[i] == '%') {
      // An escape needs two characters after '%'. With "a%4", i+2 equals the size and decoding
      // fails; "%41" passes.
      if (i + 2 >= texte.size() || valeurHexa(texte[i + 1]) < 0 || valeurHexa(texte[i + 2]) < 0) {
        return false;
      }
      // "%2F" gives 2*16+15 = 47, which is '/'. The path is decoded before the router splits it,
      // so such a byte splits segments.
      sortie += static_cast<char>(valeurHexa(texte[i + 1]) * 16 + valeurHexa(texte[i + 2]));
      i += 2;
    } else {
      // A '+' stays literal in the path and becomes a space only in the query.
      sortie += requete && texte[i] == '+' ? ' ' : texte[i];
    }
  }
  return true;
}

// Path and query of a request target; false when the target is not an absolute path or holds a
// malformed escape.
bool lireCible(std::string_view cible, Requete& requete) {
  if (!cible.starts_with('/')) {
    return false;
  }
  const auto marque = cible.find('?');
  if (!decoder(cible.substr(0, marque), requete.chemin, false)) {
    return false;
  }
  // Without a '?' the query is empty. A '?' with nothing after it adds no parameter.
  auto reste = marque == std::string_view::npos ? std::string_view() : cible.substr(marque + 1);
  while (!reste.empty()) {
    const auto fin = reste.find('&');
    const auto paire = reste.substr(0, fin);
    reste = fin == std::string_view::npos ? std::string_view() : reste.substr(fin + 1);
    // A pair without '=' keeps an empty value. "a&&b" also adds a pair whose name and value are
    // empty.
    const auto egal = paire.find('=');
    std::string nom;
    std::string valeur;
    if (!decoder(paire.substr(0, egal), nom, true) ||
        (egal != std::string_view::npos && !decoder(paire.substr(egal + 1), valeur, true))) {
      return false;
    }
    // Parameters keep their order and their duplicates.
    requete.parametres.emplace_back(std::move(nom), std::move(valeur));
  }
  return true;
}

// Only called with the fixed codes written in this file.
std::string corpsErreur(std::string_view code) {
  return std::string(R"({"code":")") + std::string(code) + "\"}";
}

}  // namespace

class ServeurHttp::Etat : public std::enable_shared_from_this<ServeurHttp::Etat> {
 public:
  // travail reads reglages.fils and accepteur uses reseau, so both depend on those members being
  // declared before them.
  Etat(ReglagesHttp reglagesDonnes, const Routeur& routeurDonne, Crochets crochetsDonnes)
      : reglages(std::move(reglagesDonnes)),
        routeur(routeurDonne),
        crochets(std::move(crochetsDonnes)),
        travail(this->reglages.fils),
        accepteur(reseau) {}

  void accepter();
  // The key is the raw pointer, so that desinscrire works from Canal's destructor. The value is
  // weak, so the registry does not keep a connection alive.
  void inscrire(const std::shared_ptr<CanalBase>& canal) {
    const std::scoped_lock verrou(garde);
    enAttente[canal.get()] = canal;
  }
  void desinscrire(const CanalBase* canal) {
    const std::scoped_lock verrou(garde);
    enAttente.erase(canal);
  }

  ReglagesHttp reglages;
  const Routeur& routeur;
  Crochets crochets;
  net::io_context reseau;
  net::thread_pool travail;
  tcp::acceptor accepteur;
  std::optional<ssl::context> tls;
  // Raised when a connection is accepted, and lowered in Canal's destructor or when the connection
  // is refused.
  std::atomic<std::size_t> ouvertes = 0;
  std::atomic<bool> arret = false;
  // Guards enAttente only.
  std::mutex garde;
  // Connections waiting for a request, closed when the server stops.
  std::unordered_map<const CanalBase*, std::weak_ptr<CanalBase>> enAttente;
};

namespace {

template <class Flux>
class Canal final : public CanalBase, public std::enable_shared_from_this<Canal<Flux>> {
  // A Flux other than a plain tcp_stream is the TLS stream.
  static constexpr bool chiffre = !std::is_same_v<Flux, beast::tcp_stream>;
  static constexpr std::size_t tailleTampon = std::size_t{64} << 10U;
  // The most bytes read and dropped while draining before closing.
  static constexpr std::size_t videMax = std::size_t{32} << 20U;

 public:
  Canal(std::shared_ptr<ServeurHttp::Etat> etat, Flux flux, std::string client)
      : etat_(std::move(etat)), flux_(std::move(flux)), client_(std::move(client)) {}
  Canal(const Canal&) = delete;
  Canal& operator=(const Canal&) = delete;
  Canal(Canal&&) = delete;
  Canal& operator=(Canal&&) = delete;
  // Runs when the last handler holding a reference drops it.
  ~Canal() override {
    etat_->desinscrire(this);
    --etat_->ouvertes;
  }

  void demarrer() {
    if constexpr (chiffre) {
      // The TLS handshake is bounded by the header delay. On failure nothing more is scheduled,
      // and the Canal is freed.
      tcp().expires_after(etat_->reglages.delaiEntetes);
      flux_.async_handshake(ssl::stream_base::server,
                            [soi = this->shared_from_this()](const beast::error_code& erreur) {
                              if (!erreur) {
                                soi->lireEntetes();
                              }
                            });
    } else {
      lireEntetes();
    }
  }

  void interrompre() override {
    // Posted to the connection's executor, so enAttente_ is read where it is written. Only a
    // connection waiting for headers is closed; a request in progress finishes.
    net::post(flux_.get_executor(), [soi = this->shared_from_this()] {
      if (soi->enAttente_) {
        beast::error_code ignoree;
        soi->tcp().socket().close(ignoree);
      }
    });
  }

 private:
  beast::tcp_stream& tcp() { return beast::get_lowest_layer(flux_); }
  [[nodiscard]] const ReglagesHttp& reglages() const { return etat_->reglages; }

  void lireEntetes() {
    // Checked before each new request on a kept-alive connection.
    if (etat_->arret) {
      fermer();
      return;
    }
    // All per-request state is reset here, because one Canal serves successive requests.
    entete_.emplace();
    entete_->header_limit(static_cast<std::uint32_t>(reglages().limiteEntetes));
    // The route's limit applies once the route is known.
    entete_->body_limit(std::numeric_limits<std::uint64_t>::max());
    requete_.vider();
    prepare_ = false;
    reponse_ = Reponse{};
    vider_ = false;
    enAttente_ = true;
    // Registered before the read starts, so that arreter can close it while it waits.
    etat_->inscrire(this->shared_from_this());
    tcp().expires_after(reglages().delaiEntetes);
    http::async_read_header(
        flux_, tampon_, *entete_,
        [soi = this->shared_from_this()](const beast::error_code& erreur, std::size_t /*lus*/) {
          soi->surEntetes(erreur);
        });
  }

  void surEntetes(const beast::error_code& erreur) {
    // Leaves the registry as soon as the header read ends, whether it succeeded or not.
    enAttente_ = false;
    etat_->desinscrire(this);
    debut_ = Horloge::now();
    requete_.client = client_;
    if (erreur) {
      if (erreur == http::error::header_limit) {
        refuser(431, "entetes_trop_gros");
      } else if (erreur == http::error::bad_method || erreur == http::error::bad_target ||
                 erreur == http::error::bad_version || erreur == http::error::bad_field ||
                 erreur == http::error::bad_value || erreur == http::error::bad_line_ending ||
                 erreur == http::error::bad_content_length ||
                 erreur == http::error::bad_transfer_encoding) {
        refuser(400, "demande_invalide");
      } else {
        // Timeouts, resets and closed streams get no answer.
        fermer();
      }
      return;
    }
    const auto& message = entete_->get();
    requete_.methode = std::string(message.method_string());
    requete_.entetes = static_cast<const http::fields&>(message);
    requete_.client =
        adresseClient(client_, requete_.entete("x-forwarded-for"), reglages().proxysDeConfiance);
    garder_ = message.keep_alive();
    if (!lireCible(std::string_view(message.target().data(), message.target().size()), requete_)) {
      refuser(400, "demande_invalide");
      return;
    }
    // accueillir may answer by itself. An unread body then marks the connection for draining.
    if (etat_->crochets.accueillir(requete_, reponse_)) {
      vider_ = !entete_->is_done();
      envoyer();
      return;
    }
    route_ = etat_->routeur.trouver(requete_.methode, requete_.chemin, requete_.captures);
    if (route_ == nullptr) {
      // With no route, horsRoute answers on a worker, and any unread body is drained afterwards.
      vider_ = !entete_->is_done();
      executer([this] { etat_->crochets.horsRoute(requete_, reponse_); });
      return;
    }
    // A request with no body goes straight to the handler, with no control step.
    if (entete_->is_done()) {
      executer([this] {
        preparer();
        route_->traitement(requete_, reponse_);
      });
      return;
    }
    const auto longueur = entete_->content_length();
    // A declared length over the limit is refused before reading. A chunked body is bounded during
    // the read by body_limit.
    if (longueur && *longueur > route_->politique.limiteCorps) {
      refuser(413, "corps_trop_gros");
      return;
    }
    if (!route_->politique.controle) {
      lireCorps();
      return;
    }
    surTravailleur(
        [this] {
          try {
            preparer();
            route_->politique.controle(requete_);
            return true;
          } catch (...) {
            etat_->crochets.echec(std::current_exception(), requete_, reponse_);
            return false;
          }
        },
        [this](bool admis) {
          if (admis) {
            lireCorps();
          } else {
            vider_ = true;
            envoyer();
          }
        });
  }

  void lireCorps() {
    // 100 Continue is written only after the control has passed, so a refused client is not
    // invited to send its body.
    if (!beast::iequals(requete_.entete("expect"), "100-continue")) {
      lireCorpsEnSuite();
      return;
    }
    static constexpr std::string_view continuer = "HTTP/1.1 100 Continue\r\n\r\n";
    tcp().expires_after(reglages().delaiTransfert);
    net::async_write(
        flux_, net::buffer(continuer.data(), continuer.size()),
        [soi = this->shared_from_this()](const beast::error_code& erreur, std::size_t /*ecrits*/) {
          if (erreur) {
            soi->fermer();
          } else {
            soi->lireCorpsEnSuite();
          }
        });
  }

  void lireCorpsEnSuite() {
    const auto limite = route_->politique.limiteCorps;
    // The body parser takes over the header parser's state. The route's limit can be set now that
    // the route is known.
    corps_.emplace(std::move(*entete_));
    corps_->body_limit(limite);
    // The delay grows with the expected size. For example, 1 MiB at a debitMinimal of 65536 bytes
    // per second adds 16 s to delaiTransfert. A chunked body uses the limit instead.
    tcp().expires_after(delaiPour(corps_->content_length().value_or(limite)));
    http::async_read(
        flux_, tampon_, *corps_,
        [soi = this->shared_from_this()](const beast::error_code& erreur, std::size_t /*lus*/) {
          soi->surCorps(erreur);
        });
  }

  void surCorps(const beast::error_code& erreur) {
    if (erreur == http::error::body_limit) {
      refuser(413, "corps_trop_gros");
      return;
    }
    if (erreur) {
      // Transport failures close without an answer; any other parse error gets a 400.
      if (erreur == beast::error::timeout || erreur == net::error::eof ||
          erreur == http::error::partial_message || erreur == net::error::connection_reset ||
          erreur == net::error::operation_aborted) {
        fermer();
      } else {
        refuser(400, "demande_invalide");
      }
      return;
    }
    // The body is moved into the request, and the parser is released.
    requete_.corps = std::move(corps_->get().body());
    corps_.reset();
    executer([this] {
      preparer();
      route_->traitement(requete_, reponse_);
    });
  }

  [[nodiscard]] std::chrono::steady_clock::duration delaiPour(std::size_t octets) const {
    return reglages().delaiTransfert +
           std::chrono::seconds(octets / std::max<std::size_t>(reglages().debitMinimal, 1));
  }

  // Runs `travail` on a worker, then `suite` with its result back on the connection's strand.
  template <class Travail, class Suite>
  void surTravailleur(Travail travail, Suite suite) {
    // The work guard keeps reseau.run from returning while a job is on the pool. The result is
    // posted back to the connection's strand, so connection state is touched only there.
    net::post(etat_->travail, [soi = this->shared_from_this(), travail = std::move(travail),
                               suite = std::move(suite),
                               garde = net::make_work_guard(etat_->reseau)]() mutable {
      auto resultat = travail();
      net::post(soi->flux_.get_executor(),
                [soi, suite = std::move(suite), resultat = std::move(resultat)]() mutable {
                  suite(std::move(resultat));
                });
    });
  }

  // The application's step before a route's control or handler, run once (the control and the
  // handler both ask for it).
  void preparer() {
    // prepare_ is reset per request in lireEntetes.
    if (!prepare_ && etat_->crochets.preparer) {
      prepare_ = true;
      etat_->crochets.preparer(requete_);
    }
  }

  // Runs a handler on a worker, then sends its answer.
  template <class Gestionnaire>
  void executer(Gestionnaire gestionnaire) {
    surTravailleur(
        [this, gestionnaire = std::move(gestionnaire)] {
          try {
            gestionnaire();
          } catch (...) {
            // Anything the handler had already written is dropped before echec builds the error
            // answer.
            reponse_ = Reponse{};
            etat_->crochets.echec(std::current_exception(), requete_, reponse_);
          }
          return true;
        },
        [this](bool /*fait*/) { envoyer(); });
  }

  // An answer made by the server itself; the connection is closed after it, as what follows in
  // it cannot be trusted to start a request.
  void refuser(int statut, std::string_view code) {
    // Headers already set on the answer are kept; everything else is reset.
    auto entetes = std::move(reponse_.entetes);
    reponse_ = Reponse{};
    reponse_.entetes = std::move(entetes);
    reponse_.statut = statut;
    reponse_.type = "application/json";
    reponse_.corps = corpsErreur(code);
    garder_ = false;
    vider_ = true;
    envoyer();
  }

  void envoyer() {
    // A connection with an unread body is never reused.
    if (vider_) {
      garder_ = false;
    }
    // finaliser runs before the choice between a whole and a streamed answer.
    etat_->crochets.finaliser(requete_, reponse_);
    // A HEAD with a streamed answer goes through envoyerEntier, which empties the body.
    if (reponse_.suite && requete_.methode != "HEAD") {
      envoyerFlot();
    } else {
      envoyerEntier();
    }
  }

  [[nodiscard]] Codage codage(std::string_view type, std::size_t taille) const {
    // Small or untyped bodies are never compressed. For example, an 800-byte JSON answer is sent
    // as it is.
    if (type.empty() || taille < 1024 || !compressible(type)) {
      return Codage::aucun;
    }
    return codageAccepte(requete_.entete("accept-encoding"));
  }

  template <class Message>
  void entetesDe(Message& message, Codage choisi) {
    for (const auto& [nom, valeur] : reponse_.entetes) {
      // insert keeps repeated names, such as several cookies.
      message.insert(nom, valeur);
    }
    if (!reponse_.type.empty()) {
      message.set(http::field::content_type, reponse_.type);
    }
    if (choisi != Codage::aucun) {
      message.set(http::field::content_encoding, nomCodage(choisi));
      message.set(http::field::vary, "Accept-Encoding");
    }
    // Set last, so the Connection header follows garder_ whatever the answer's headers said.
    message.keep_alive(garder_);
  }

  void envoyerEntier() {
    const auto choisi = codage(reponse_.type, reponse_.corps.size());
    // 11 is HTTP/1.1.
    entier_.emplace(static_cast<http::status>(reponse_.statut), 11);
    entetesDe(*entier_, choisi);
    entier_->body() = choisi == Codage::aucun
                          ? std::move(reponse_.corps)
                          : creerCompresseur(choisi)->compresser(reponse_.corps, true);
    reponse_.corps.clear();
    // The length is computed before a HEAD clears the body, so Content-Length gives the full size.
    entier_->prepare_payload();
    if (requete_.methode == "HEAD") {
      entier_->body().clear();
    }
    tcp().expires_after(delaiPour(entier_->body().size()));
    http::async_write(
        flux_, *entier_,
        [soi = this->shared_from_this()](const beast::error_code& erreur, std::size_t /*ecrits*/) {
          soi->apresEnvoi(erreur);
        });
  }

  void envoyerFlot() {
    // SIZE_MAX passes the size threshold, so a stream is compressed whenever its type is
    // compressible and the client accepts a coding.
    const auto choisi = codage(reponse_.type, SIZE_MAX);
    flot_.emplace(static_cast<http::status>(reponse_.statut), 11);
    entetesDe(*flot_, choisi);
    flot_->chunked(true);
    flot_->body().data = nullptr;
    // No data with more=true makes async_write_header send the head only.
    flot_->body().more = true;
    compresseur_ = choisi == Codage::aucun ? nullptr : creerCompresseur(choisi);
    serialiseur_.emplace(*flot_);
    tcp().expires_after(reglages().delaiTransfert);
    http::async_write_header(
        flux_, *serialiseur_,
        [soi = this->shared_from_this()](const beast::error_code& erreur, std::size_t /*ecrits*/) {
          if (erreur) {
            soi->terminer(erreur);
          } else {
            soi->morceauSuivant();
          }
        });
  }

  // One step of reponse_.suite: text, the end, or a failure in the producer.
  struct Morceau {
    std::string texte;
    bool fin = false;
    bool rompu = false;
  };

  void morceauSuivant() {
    surTravailleur(
        [this] {
          Morceau morceau;
          try {
            auto suite = reponse_.suite();
            // suite is called on a worker, and nullopt marks the end. The compressor is told when
            // it is at the final piece.
            morceau.fin = !suite.has_value();
            std::string texte = std::move(suite).value_or(std::string());
            morceau.texte =
                compresseur_ ? compresseur_->compresser(texte, morceau.fin) : std::move(texte);
          } catch (...) {
            morceau.rompu = true;
          }
          return morceau;
        },
        [this](Morceau morceau) {
          if (morceau.rompu) {
            // The status is sent: an unfinished chunked body tells the client it failed.
            terminer(net::error::operation_aborted);
            return;
          }
          morceau_ = std::move(morceau.texte);
          const bool fin = morceau.fin;
          // An empty piece writes nothing. The next piece is asked for, or the body is ended.
          if (morceau_.empty()) {
            if (fin) {
              dernierMorceau();
            } else {
              morceauSuivant();
            }
            return;
          }
          flot_->body().data = morceau_.data();
          flot_->body().size = morceau_.size();
          flot_->body().more = true;
          tcp().expires_after(delaiPour(morceau_.size()));
          http::async_write(flux_, *serialiseur_,
                            [soi = this->shared_from_this(), fin](beast::error_code erreur,
                                                                  std::size_t /*ecrits*/) {
                              // With buffer_body, need_buffer means the piece was written and more
                              // is awaited.
                              if (erreur == http::error::need_buffer) {
                                erreur = {};
                              }
                              if (erreur) {
                                soi->terminer(erreur);
                              } else if (fin) {
                                soi->dernierMorceau();
                              } else {
                                soi->morceauSuivant();
                              }
                            });
        });
  }

  void dernierMorceau() {
    // An empty buffer with more=false writes the chunked body's final chunk.
    flot_->body().data = nullptr;
    flot_->body().size = 0;
    flot_->body().more = false;
    tcp().expires_after(reglages().delaiTransfert);
    http::async_write(
        flux_, *serialiseur_,
        [soi = this->shared_from_this()](const beast::error_code& erreur, std::size_t /*ecrits*/) {
          soi->terminer(erreur);
        });
  }

  void terminer(beast::error_code erreur) {
    if (erreur == http::error::end_of_stream) {
      erreur = {};
    }
    // The stream's state is released whatever the outcome.
    serialiseur_.reset();
    flot_.reset();
    compresseur_.reset();
    morceau_.clear();
    if (erreur) {
      // A failed stream is logged here, because apresEnvoi would not log it.
      journaliser();
      fermer();
      return;
    }
    apresEnvoi(erreur);
  }

  void journaliser() {
    if (etat_->crochets.journaliser) {
      etat_->crochets.journaliser(requete_, reponse_, Horloge::now() - debut_);
    }
  }

  void apresEnvoi(beast::error_code erreur) {
    // Beast reports a sent answer that closes the connection as the end of the stream.
    if (erreur == http::error::end_of_stream) {
      erreur = {};
    }
    entier_.reset();
    // Whole answers are logged even on error. Streams are logged here only on success, since
    // terminer logs their failures.
    if (!erreur || !reponse_.suite) {
      journaliser();
    }
    // Draining comes first, then keep-alive, and otherwise the connection closes.
    if (!erreur && vider_) {
      viderPuisFermer();
    } else if (!erreur && garder_ && !etat_->arret) {
      lireEntetes();
    } else {
      fermer();
    }
  }

  // After an answer given before the request's body was read: the client may still be sending
  // it and would miss the answer if the connection were reset, so what it sends is read and
  // dropped (up to a bound, within a delay) before closing.
  void viderPuisFermer() {
    if constexpr (chiffre) {
      // TLS connections close without draining.
      fermer();
    } else {
      // No half-close first: some clients stop sending once they see the end of the answer's
      // stream, before they read the answer.
      tcp().expires_after(reglages().delaiEntetes);
      // A 16 KiB scratch buffer, reused by each read.
      jetes_.resize(std::size_t{16} << 10U);
      lireEtJeter();
    }
  }

  void lireEtJeter() {
    tcp().async_read_some(
        net::buffer(jetes_),
        [soi = this->shared_from_this()](const beast::error_code& erreur, std::size_t lus) {
          soi->videsTotal_ += lus;
          // Stops on any error, including the delay running out, or once more than 32 MiB has been
          // dropped.
          if (erreur || soi->videsTotal_ > videMax) {
            soi->fermer();
          } else {
            soi->lireEtJeter();
          }
        });
  }

  void fermer() {
    beast::error_code ignoree;
    if constexpr (chiffre) {
      // The TLS close is bounded to 2 s, and the socket is closed whatever its result.
      tcp().expires_after(std::chrono::seconds(2));
      flux_.async_shutdown([soi = this->shared_from_this()](const beast::error_code& /*erreur*/) {
        beast::error_code fermeture;
        soi->tcp().socket().close(fermeture);
      });
    } else {
      tcp().socket().shutdown(tcp::socket::shutdown_both, ignoree);
      tcp().socket().close(ignoree);
    }
  }

  std::shared_ptr<ServeurHttp::Etat> etat_;
  Flux flux_;
  std::string client_;
  // Kept across requests on the connection, so bytes read past one message stay for the next read.
  beast::flat_buffer tampon_{tailleTampon};
  std::optional<http::request_parser<http::empty_body>> entete_;
  std::optional<http::request_parser<http::string_body>> corps_;
  std::optional<http::response<http::string_body>> entier_;
  std::optional<http::response<http::buffer_body>> flot_;
  std::optional<http::response_serializer<http::buffer_body>> serialiseur_;
  std::unique_ptr<Compresseur> compresseur_;
  std::string morceau_;
  std::vector<char> jetes_;
  std::size_t videsTotal_ = 0;
  Requete requete_;
  Reponse reponse_;
  // Points into the Routeur's vector, which must not change while the server runs.
  const Route* route_ = nullptr;
  Horloge::time_point debut_;
  bool prepare_ = false;
  bool garder_ = false;
  // Set when the request's body was left unread. Such a connection is drained or closed, never
  // reused.
  bool vider_ = false;
  // True only while waiting for headers; interrompre tests it.
  bool enAttente_ = false;
};

// The answer of a connection beyond the bound, written without waiting.
void refuserConnexion(tcp::socket& socket) {
  // Content-Length counts the 25 bytes of the JSON body and must change with it.
  static constexpr std::string_view occupe =
      "HTTP/1.1 503 Service Unavailable\r\nContent-Type: application/json\r\n"
      "Content-Length: 25\r\nRetry-After: 1\r\nConnection: close\r\n\r\n"
      R"({"code":"service_occupe"})";
  beast::error_code ignoree;
  // Non-blocking, so a full send buffer cannot stall the accept loop; a partial or failed write is
  // ignored.
  socket.non_blocking(true, ignoree);
  socket.write_some(net::buffer(occupe.data(), occupe.size()), ignoree);
  socket.shutdown(tcp::socket::shutdown_both, ignoree);
  socket.close(ignoree);
}

std::string adresseDe(const tcp::socket& socket) {
  beast::error_code erreur;
  auto adresse = socket.remote_endpoint(erreur).address();
  if (erreur) {
    return {};
  }
  if (adresse.is_v6() && adresse.to_v6().is_v4_mapped()) {
    adresse = net::ip::make_address_v4(net::ip::v4_mapped, adresse.to_v6());
  }
  return adresse.to_string();
}

}  // namespace

void ServeurHttp::Etat::accepter() {
  accepteur.async_accept(
      net::make_strand(reseau),
      [soi = shared_from_this()](const beast::error_code& erreur, tcp::socket socket) {
        // Closing the acceptor in arreter ends the loop here.
        if (erreur == net::error::operation_aborted || !soi->accepteur.is_open()) {
          return;
        }
        if (!erreur) {
          // fetch_add returns the count before this connection. For example, with connexionsMax
          // 100 and 100 open, the 101st is counted, then uncounted and answered with 503.
          if (soi->ouvertes.fetch_add(1) >= soi->reglages.connexionsMax || soi->arret) {
            --soi->ouvertes;
            refuserConnexion(socket);
          } else {
            // Turns off Nagle's delay, so small writes such as a chunk are sent at once.
            const net::ip::tcp::no_delay sansDelai(true);
            beast::error_code ignoree;
            socket.set_option(sansDelai, ignoree);
            auto client = adresseDe(socket);
            if (soi->tls) {
              using FluxTls = beast::ssl_stream<beast::tcp_stream>;
              std::make_shared<Canal<FluxTls>>(
                  soi, FluxTls(beast::tcp_stream(std::move(socket)), *soi->tls), std::move(client))
                  ->demarrer();
            } else {
              std::make_shared<Canal<beast::tcp_stream>>(soi, beast::tcp_stream(std::move(socket)),
                                                         std::move(client))
                  ->demarrer();
            }
          }
        }
        // Accepting is re-armed after every outcome other than shutdown, including an accept
        // error.
        soi->accepter();
      });
}

ServeurHttp::ServeurHttp(ReglagesHttp reglages, const Routeur& routeur, Crochets crochets)
    : etat_(std::make_shared<Etat>(std::move(reglages), routeur, std::move(crochets))) {
  auto& etat = *etat_;
  if (etat.reglages.certificatTls) {
    etat.tls.emplace(ssl::context::tls_server);
    beast::error_code erreur;
    // Disabling SSLv2, SSLv3, TLS 1.0 and TLS 1.1 leaves TLS 1.2 and later.
    etat.tls->set_options(ssl::context::default_workarounds | ssl::context::no_sslv2 |
                          ssl::context::no_sslv3 | ssl::context::no_tlsv1 |
                          ssl::context::no_tlsv1_1);
    etat.tls->use_certificate_chain_file(etat.reglages.certificatTls->string(), erreur);
    if (!erreur) {
      // cleTls is dereferenced whenever certificatTls is set, so both settings must be given
      // together.
      etat.tls->use_private_key_file(etat.reglages.cleTls->string(), ssl::context::pem, erreur);
    }
    if (erreur) {
      throw std::runtime_error("certificat ou clé TLS illisible");
    }
  }
  try {
    const tcp::endpoint point(net::ip::make_address(etat.reglages.hote), etat.reglages.port);
    etat.accepteur.open(point.protocol());
    // Lets a restart bind a port still held by closing connections.
    etat.accepteur.set_option(net::socket_base::reuse_address(true));
    etat.accepteur.bind(point);
    etat.accepteur.listen(net::socket_base::max_listen_connections);
  } catch (const std::exception& erreur) {
    throw std::runtime_error("impossible d'écouter sur " + etat.reglages.hote + ":" +
                             std::to_string(etat.reglages.port) + " : " + erreur.what());
  }
}

ServeurHttp::~ServeurHttp() {
  // Stops, then waits for the worker jobs already queued to finish.
  arreter();
  etat_->travail.join();
}

std::uint16_t ServeurHttp::port() const {
  beast::error_code erreur;
  // Reads the bound port, so a configured port 0 yields the one the system chose; the result is 0
  // on error.
  return etat_->accepteur.local_endpoint(erreur).port();
}

std::size_t ServeurHttp::connexionsOuvertes() const { return etat_->ouvertes; }

void ServeurHttp::servir() {
  etat_->accepter();
  std::vector<std::jthread> fils;
  // filsReseau-1 extra threads plus the caller's own. The jthreads are joined when run returns,
  // and with 0 or 1 only the caller runs.
  for (std::size_t i = 1; i < etat_->reglages.filsReseau; ++i) {
    fils.emplace_back([this] { etat_->reseau.run(); });
  }
  etat_->reseau.run();
}

void ServeurHttp::arreter() {
  // exchange makes repeated calls do nothing.
  if (etat_->arret.exchange(true)) {
    return;
  }
  // Runs on a network thread. The weak references are locked under garde, but interrompre is
  // called outside the lock, because releasing a last reference destroys a Canal, whose destructor
  // takes garde.
  net::post(etat_->reseau, [etat = etat_] {
    beast::error_code ignoree;
    etat->accepteur.close(ignoree);
    std::vector<std::shared_ptr<CanalBase>> canaux;
    {
      const std::scoped_lock verrou(etat->garde);
      for (const auto& [cle, canal] : etat->enAttente) {
        if (auto vivant = canal.lock()) {
          canaux.push_back(std::move(vivant));
        }
      }
    }
    for (const auto& canal : canaux) {
      canal->interrompre();
    }
  });
}

}  // namespace korvane::service
