#include "securite/limiteur.hpp"

namespace korvane::service {

bool Limiteur::bloque(const std::string& cle) {
  const std::scoped_lock verrou(garde_);
  const auto trouve = comptes_.find(cle);
  if (trouve == comptes_.end()) {
    return false;
  }
  if (Horloge::now() - trouve->second.debut >= fenetre_) {
    comptes_.erase(trouve);
    return false;
  }
  return trouve->second.echecs >= limite_;
}

void Limiteur::echec(const std::string& cle) {
  const std::scoped_lock verrou(garde_);
  const auto maintenant = Horloge::now();
  purger(maintenant);
  auto& compte = comptes_[cle];
  if (compte.echecs == 0 || maintenant - compte.debut >= fenetre_) {
    compte = {maintenant, 0};
  }
  ++compte.echecs;
}

void Limiteur::oublier(const std::string& cle) {
  const std::scoped_lock verrou(garde_);
  comptes_.erase(cle);
}

// Keeps memory bounded when many keys fail once and never come back.
void Limiteur::purger(Horloge::time_point maintenant) {
  constexpr std::size_t seuil = 10000;
  if (comptes_.size() < seuil) {
    return;
  }
  std::erase_if(comptes_,
                [&](const auto& entree) { return maintenant - entree.second.debut >= fenetre_; });
}

}  // namespace korvane::service
