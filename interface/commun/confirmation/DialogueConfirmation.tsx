import { useEffect, useRef } from "react";
import { useTranslation } from "react-i18next";
import { useConfirmation } from "./confirmation";
import "./confirmation.css";

/** Draws the first waiting question as a modal dialog. */
export function DialogueConfirmation() {
  const question = useConfirmation((etat) => etat.file[0]);
  const { t } = useTranslation();
  const dialogue = useRef<HTMLDialogElement>(null);
  const annuler = useRef<HTMLButtonElement>(null);

  useEffect(() => {
    const element = dialogue.current;
    if (!question || !element) return;
    const focusAvant = document.activeElement;
    element.showModal();
    annuler.current?.focus();
    return () => {
      element.close();
      if (focusAvant instanceof HTMLElement) focusAvant.focus();
    };
  }, [question]);

  if (!question) return null;
  const { demande, repondre } = question;
  const danger = demande.ton !== "normal";
  const note =
    demande.note ??
    (demande.annulable === false ? (
      <span className="texte-danger">{t("confirmation.irreversible")}</span>
    ) : (
      t("confirmation.annulable")
    ));

  return (
    <dialog
      ref={dialogue}
      className="dialogue-confirmation"
      aria-labelledby="confirmation-titre"
      onCancel={(evenement) => {
        evenement.preventDefault();
        repondre(false);
      }}
      onClick={(evenement) => {
        // The dialog element itself is hit only on its backdrop: its content fills a child.
        if (evenement.target === evenement.currentTarget) repondre(false);
      }}
    >
      <div className="dialogue-contenu">
        <h2 id="confirmation-titre">{demande.titre}</h2>
        <div className="dialogue-message">{demande.message}</div>
        <p className="dialogue-note">{note}</p>
        <div className="dialogue-boutons">
          <button
            ref={annuler}
            type="button"
            className="bouton"
            onClick={() => {
              repondre(false);
            }}
          >
            {t("confirmation.annuler")}
          </button>
          <button
            type="button"
            className={danger ? "bouton bouton-danger" : "bouton bouton-principal"}
            onClick={() => {
              repondre(true);
            }}
          >
            {demande.confirmer ?? t("confirmation.supprimer")}
          </button>
        </div>
      </div>
    </dialog>
  );
}
