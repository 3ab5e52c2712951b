/*
 * Implements Connexion over libpq. Each statement is prepared once per connection under a
 * generated name, its `?` placeholders renumbered to `$n`. Parameters are sent as text and every
 * result cell comes back as text in a Ligne. libpq failures become ErreurBase with a nature
 * derived from the connection state and SQLSTATE. ouvrirPostgres builds a pool of these
 * connections and creates the schema inside a write transaction, under a transaction-scoped
 * advisory lock.
 */
#include "stockage/postgres.hpp"

#include <libpq-fe.h>

#include <string_view>
#include <unordered_map>

#include "stockage/schema.hpp"

namespace korvane::service {
namespace {

// Upper bound on the pool's open connections.
constexpr std::size_t tailleReserve = 8;
// Any fixed number shared by the instances: it serialises their schema creation.
constexpr std::int64_t verrouSchema = 7'406'531;

// Deleters that let unique_ptr release libpq handles on every exit path, thrown exceptions
// included.
struct FermerConnexion {
  void operator()(PGconn* connexion) const { PQfinish(connexion); }
};
struct LibererResultat {
  void operator()(PGresult* resultat) const { PQclear(resultat); }
};
using Resultat = std::unique_ptr<PGresult, LibererResultat>;

// `?` placeholders become PostgreSQL's `$1`, `$2`… (no statement of the service holds a `?`
// inside a literal).
std::string numeroter(std::string_view sql) {
  std::string resultat;
  resultat.reserve(sql.size() + 8);
  int rang = 0;
  // Each `?` gets the next number in order of appearance, e.g. "a = ? AND b = ?" becomes "a = $1
  // AND b = $2".
  for (const char c : sql) {
    if (c == '?') {
      resultat += '$' + std::to_string(++rang);
    } else {
      resultat += c;
    }
  }
  return resultat;
}

ErreurBase::Nature natureDe(const PGresult* resultat, const PGconn* connexion) {
  // The connection state is checked first, so a dropped connection is reported as connexionPerdue
  // whatever the SQLSTATE says.
  if (PQstatus(connexion) == CONNECTION_BAD) {
    return ErreurBase::Nature::connexionPerdue;
  }
  const char* etat = resultat != nullptr ? PQresultErrorField(resultat, PG_DIAG_SQLSTATE) : nullptr;
  // A missing result or SQLSTATE field gives an empty code, which matches none of the cases below
  // and yields autre.
  const std::string_view code = etat != nullptr ? etat : "";
  if (code == "23505") {
    return ErreurBase::Nature::unicite;
  }
  if (code == "40001" || code == "40P01") {
    return ErreurBase::Nature::aReessayer;
  }
  return ErreurBase::Nature::autre;
}

class ConnexionPostgres final : public Connexion {
 public:
  explicit ConnexionPostgres(const std::string& url) : connexion_(PQconnectdb(url.c_str())) {
    if (PQstatus(connexion_.get()) != CONNECTION_OK) {
      // libpq's message never holds the password of the URL.
      throw ErreurBase(std::string("PostgreSQL : ") + PQerrorMessage(connexion_.get()),
                       ErreurBase::Nature::autre);
    }
    // A no-op notice processor keeps server notices from being printed by libpq's default
    // processor on stderr.
    PQsetNoticeProcessor(
        connexion_.get(), [](void*, const char*) {}, nullptr);
  }

  std::vector<Ligne> executer(std::string_view sql,
                              std::initializer_list<Parametre> parametres) override {
    const std::string& nom = preparer(sql);
    // valeurs keeps c_str pointers into textes, so textes must never reallocate; reserving the
    // parameter count guarantees that.
    std::vector<std::string> textes;
    textes.reserve(parametres.size());
    std::vector<const char*> valeurs;
    for (const auto& parametre : parametres) {
      if (const auto* entier = std::get_if<std::int64_t>(&parametre)) {
        valeurs.push_back(textes.emplace_back(std::to_string(*entier)).c_str());
      } else if (const auto* texte = std::get_if<std::string_view>(&parametre)) {
        valeurs.push_back(textes.emplace_back(*texte).c_str());
      } else {
        // A null value pointer is how PQexecPrepared receives SQL NULL.
        valeurs.push_back(nullptr);
      }
    }
    // Null lengths and formats plus result format 0 mean every parameter and every result cell
    // travels as text.
    const Resultat resultat(PQexecPrepared(connexion_.get(), nom.c_str(),
                                           static_cast<int>(valeurs.size()), valeurs.data(),
                                           nullptr, nullptr, 0));
    verifier(resultat.get());
    std::vector<Ligne> lignes(static_cast<std::size_t>(PQntuples(resultat.get())));
    const int colonnes = PQnfields(resultat.get());
    for (std::size_t rang = 0; rang < lignes.size(); ++rang) {
      const int ligne = static_cast<int>(rang);
      for (int colonne = 0; colonne < colonnes; ++colonne) {
        if (PQgetisnull(resultat.get(), ligne, colonne) != 0) {
          lignes[rang].emplace_back();
        } else {
          lignes[rang].emplace_back(std::string(PQgetvalue(resultat.get(), ligne, colonne),
                                                PQgetlength(resultat.get(), ligne, colonne)));
        }
      }
    }
    return lignes;
  }

  // Called under the schema's lock: no other instance adds it meanwhile.
  bool ajouterColonne(std::string_view table, std::string_view colonne) override {
    // The column name is the text before the first space, e.g. "vu_le BIGINT" gives "vu_le"; with
    // no space, the whole string is the name.
    const auto nom = colonne.substr(0, colonne.find(' '));
    if (!executer("SELECT 1 FROM information_schema.columns WHERE table_schema = current_schema() "
                  "AND table_name = ? AND column_name = ?",
                  {table, nom})
             .empty()) {
      return false;
    }
    // DDL takes no placeholders, so the table and the column definition are concatenated into the
    // statement.
    executer("ALTER TABLE " + std::string(table) + " ADD COLUMN " + std::string(colonne), {});
    return true;
  }

  void verrouillerOrganisation(std::string_view organisationId) override {
    // The row lock lasts until the transaction ends; for an unknown id no row matches, nothing is
    // locked and no error is raised.
    executer("SELECT id FROM organisations WHERE id = ? FOR UPDATE", {organisationId});
  }

  // The access mode is ignored: reads and writes both start with a plain BEGIN.
  void commencer(Acces /*acces*/) override {
    if (PQstatus(connexion_.get()) == CONNECTION_BAD) {
      throw ErreurBase("PostgreSQL : connexion perdue", ErreurBase::Nature::connexionPerdue);
    }
    executer("BEGIN", {});
  }
  void valider() override { executer("COMMIT", {}); }
  void annuler() noexcept override {
    // The ROLLBACK result is freed and its status ignored, as annuler must not throw.
    const Resultat resultat(PQexec(connexion_.get(), "ROLLBACK"));
  }

 private:
  // Prepared names are cached by SQL text: "k0", "k1" and so on. Names stay unique on this
  // connection because the map only grows. When PQprepare fails, verifier throws before the
  // emplace, so nothing is recorded. The returned reference stays valid because unordered_map
  // keeps references across rehashes.
  const std::string& preparer(std::string_view sql) {
    const auto trouve = preparees_.find(std::string(sql));
    if (trouve != preparees_.end()) {
      return trouve->second;
    }
    std::string nom = "k" + std::to_string(preparees_.size());
    const Resultat resultat(
        PQprepare(connexion_.get(), nom.c_str(), numeroter(sql).c_str(), 0, nullptr));
    verifier(resultat.get());
    return preparees_.emplace(std::string(sql), std::move(nom)).first->second;
  }

  // Only PGRES_COMMAND_OK and PGRES_TUPLES_OK count as success; the message is the connection's
  // last error.
  void verifier(const PGresult* resultat) {
    const auto etat = PQresultStatus(resultat);
    if (etat != PGRES_COMMAND_OK && etat != PGRES_TUPLES_OK) {
      throw ErreurBase(std::string("PostgreSQL : ") + PQerrorMessage(connexion_.get()),
                       natureDe(resultat, connexion_.get()));
    }
  }

  std::unique_ptr<PGconn, FermerConnexion> connexion_;
  std::unordered_map<std::string, std::string> preparees_;
};

}  // namespace

std::unique_ptr<Base> ouvrirPostgres(const std::string& url) {
  // The factory captures the URL by value, and each connection the pool opens connects anew with
  // it.
  auto base = std::make_unique<Base>([url] { return std::make_unique<ConnexionPostgres>(url); },
                                     tailleReserve);
  base->transaction(Acces::ecriture, [](Connexion& connexion) {
    // pg_advisory_xact_lock is released at commit or rollback, so instances starting together
    // create the schema one after another.
    connexion.executer("SELECT pg_advisory_xact_lock(?)", {verrouSchema});
    creerSchema(connexion);
  });
  return base;
}

}  // namespace korvane::service
