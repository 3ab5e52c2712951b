#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace korvane::service {

// A value bound to a `?` of a statement: SQL NULL, an integer or a text.
using Parametre = std::variant<std::nullptr_t, std::int64_t, std::string_view>;

// A row of a result, each column as text (std::nullopt for SQL NULL).
using Ligne = std::vector<std::optional<std::string>>;

enum class Acces { lecture, ecriture };

// A failure reported by the database.
class ErreurBase : public std::runtime_error {
 public:
  enum class Nature { autre, unicite, aReessayer, connexionPerdue };
  ErreurBase(const std::string& message, Nature nature)
      : std::runtime_error(message), nature_(nature) {}
  [[nodiscard]] Nature nature() const { return nature_; }

 private:
  Nature nature_;
};

// One connection of a backend. Statements are written once for both backends, with `?`
// placeholders, integers and texts only.
class Connexion {
 public:
  Connexion() = default;
  Connexion(const Connexion&) = delete;
  Connexion& operator=(const Connexion&) = delete;
  Connexion(Connexion&&) = delete;
  Connexion& operator=(Connexion&&) = delete;
  virtual ~Connexion() = default;

  // Runs one statement and returns its rows; throws ErreurBase.
  virtual std::vector<Ligne> executer(std::string_view sql,
                                      std::initializer_list<Parametre> parametres) = 0;
  // Adds a column ("nom TYPE…", constants of the code) to a table that lacks it; returns whether
  // it did. Throws ErreurBase.
  virtual bool ajouterColonne(std::string_view table, std::string_view colonne) = 0;
  // Makes other writers of this company wait until the transaction ends; throws ErreurBase.
  virtual void verrouillerOrganisation(std::string_view organisationId) = 0;

  // Transaction boundaries, used by Base only; throw ErreurBase.
  virtual void commencer(Acces acces) = 0;
  virtual void valider() = 0;
  virtual void annuler() noexcept = 0;
};

// The database: a bounded pool of connections and transactions over them.
class Base {
 public:
  using Ouvrir = std::function<std::unique_ptr<Connexion>()>;

  // `ouvrir` makes a connection when the pool needs one (it may throw ErreurBase).
  Base(Ouvrir ouvrir, std::size_t taille);

  // Runs `travail` in one transaction: committed when it returns, rolled back when it throws
  // (the exception passes through). Retried a few times when the database reports a
  // serialisation failure or a lost connection.
  template <class Travail>
  auto transaction(Acces acces, Travail&& travail) {
    using Resultat = decltype(travail(std::declval<Connexion&>()));
    if constexpr (std::is_void_v<Resultat>) {
      executer(acces, travail);
    } else {
      std::optional<Resultat> resultat;
      executer(acces, [&](Connexion& connexion) { resultat = travail(connexion); });
      return std::move(*resultat);
    }
  }

  // Whether a connection can be had and answers a query.
  [[nodiscard]] bool repond();

 private:
  class Emprunt;
  void executer(Acces acces, const std::function<void(Connexion&)>& travail);

  Ouvrir ouvrir_;
  std::size_t taille_;
  std::size_t ouvertes_ = 0;
  std::vector<std::unique_ptr<Connexion>> libres_;
  std::mutex garde_;
  std::condition_variable liberee_;
};

// Reads an integer column; throws ErreurBase when it is null or not a number.
std::int64_t entier(const std::optional<std::string>& colonne);

}  // namespace korvane::service
