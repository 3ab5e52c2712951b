/*
 * Implements Base's connection pool and its transaction runner. An Emprunt borrows a connection
 * for one attempt and gives it back on destruction. executer runs work inside a transaction and
 * retries when the error allows it. entier reads an integer column.
 */
#include "stockage/base.hpp"

#include <charconv>
#include <utility>

namespace korvane::service {

// A connection taken from the pool for one transaction; given back unless it was lost.
class Base::Emprunt {
 public:
  explicit Emprunt(Base& base) : base_(base) {
    std::unique_lock verrou(base_.garde_);
    // Waits until a free connection exists or fewer than `taille_` are open. Free connections are
    // reused last-in, first-out.
    base_.liberee_.wait(
        verrou, [this] { return !base_.libres_.empty() || base_.ouvertes_ < base_.taille_; });
    if (!base_.libres_.empty()) {
      connexion_ = std::move(base_.libres_.back());
      base_.libres_.pop_back();
      return;
    }
    // The slot is counted under the lock, but the connection is opened outside it, so a slow open
    // does not block other borrowers. If opening fails, oublier gives the slot back and wakes a
    // waiter.
    ++base_.ouvertes_;
    verrou.unlock();
    try {
      connexion_ = base_.ouvrir_();
    } catch (...) {
      oublier();
      throw;
    }
  }
  Emprunt(const Emprunt&) = delete;
  Emprunt& operator=(const Emprunt&) = delete;
  Emprunt(Emprunt&&) = delete;
  Emprunt& operator=(Emprunt&&) = delete;
  ~Emprunt() {
    if (!connexion_) {
      return;
    }
    const std::scoped_lock verrou(base_.garde_);
    base_.libres_.push_back(std::move(connexion_));
    base_.liberee_.notify_one();
  }

  Connexion& operator*() { return *connexion_; }

  // Closes a connection that can no longer be trusted; the pool may open a new one.
  void oublier() {
    connexion_.reset();
    const std::scoped_lock verrou(base_.garde_);
    --base_.ouvertes_;
    base_.liberee_.notify_one();
  }

 private:
  Base& base_;
  std::unique_ptr<Connexion> connexion_;
};

Base::Base(Ouvrir ouvrir, std::size_t taille) : ouvrir_(std::move(ouvrir)), taille_(taille) {}

void Base::executer(Acces acces, const std::function<void(Connexion&)>& travail) {
  constexpr int essais = 4;
  // `travail` may run up to four times, each time on a new borrow after the previous connection
  // went back to the pool. A lost connection is dropped before retrying and a retryable error is
  // retried. Any other error or exception, or a failure on the fourth attempt, propagates.
  for (int essai = 1;; ++essai) {
    Emprunt emprunt(*this);
    Connexion& connexion = *emprunt;
    try {
      connexion.commencer(acces);
      try {
        travail(connexion);
        connexion.valider();
      } catch (...) {
        connexion.annuler();
        throw;
      }
      return;
    } catch (const ErreurBase& erreur) {
      if (erreur.nature() == ErreurBase::Nature::connexionPerdue) {
        emprunt.oublier();
      } else if (erreur.nature() != ErreurBase::Nature::aReessayer) {
        throw;
      }
      if (essai == essais) {
        throw;
      }
    }
  }
}

bool Base::repond() {
  try {
    return transaction(Acces::lecture, [](Connexion& connexion) {
      return !connexion.executer("SELECT 1", {}).empty();
    });
  } catch (const ErreurBase&) {
    return false;
  }
}

std::int64_t entier(const std::optional<std::string>& colonne) {
  std::int64_t valeur = 0;
  // A NULL and a text such as "12a" are both errors of nature `autre`, which executer does not
  // retry.
  if (!colonne) {
    throw ErreurBase("entier attendu, NULL reçu", ErreurBase::Nature::autre);
  }
  const char* fin = colonne->data() + colonne->size();
  const auto [reste, erreur] = std::from_chars(colonne->data(), fin, valeur);
  if (erreur != std::errc{} || reste != fin) {
    throw ErreurBase("entier attendu, reçu « " + *colonne + " »", ErreurBase::Nature::autre);
  }
  return valeur;
}

}  // namespace korvane::service
