/*
 * Runs a function on a new pthread with a chosen stack size and carries any exception back to the
 * caller. The caller blocks until the thread ends.
 */
#include "pile.hpp"

#include <pthread.h>

#include <exception>
#include <system_error>

namespace korvane::hote {
namespace {

struct Travail {
  // A reference is enough because executerAvecPile waits in pthread_join until the thread has
  // finished.
  const std::function<void()>& fonction;
  std::exception_ptr erreur;
};

void* lancer(void* donnees) {
  auto& travail = *static_cast<Travail*>(donnees);
  try {
    travail.fonction();
  } catch (...) {
    // The exception is caught on the new thread, because one leaving the thread function would end
    // the process. It is rethrown on the calling thread after the join.
    travail.erreur = std::current_exception();
  }
  return nullptr;
}

void verifier(int code, const char* quoi) {
  if (code != 0) {
    throw std::system_error(code, std::generic_category(), quoi);
  }
}

}  // namespace

void executerAvecPile(std::size_t taille, const std::function<void()>& travail) {
  pthread_attr_t attributs{};
  verifier(pthread_attr_init(&attributs), "pthread_attr_init");
  Travail enCours{.fonction = travail, .erreur = nullptr};
  pthread_t fil{};
  int code = pthread_attr_setstacksize(&attributs, taille);
  if (code == 0) {
    code = pthread_create(&fil, &attributs, &lancer, &enCours);
  }
  // Destroyed before any throw, so a failed setstacksize or create does not leave the attributes
  // behind.
  pthread_attr_destroy(&attributs);
  verifier(code, "création du fil de démarrage");
  verifier(pthread_join(fil, nullptr), "pthread_join");
  if (enCours.erreur) {
    std::rethrow_exception(enCours.erreur);
  }
}

}  // namespace korvane::hote
