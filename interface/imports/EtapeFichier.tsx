// The file step: the import methods, then the drop zone that reads the chosen workbook.
import { useRef, useState, type DragEvent } from "react";
import { useTranslation } from "react-i18next";
import type { ErreurClasseur } from "../valeurs/classeur";

/** The file chooser's filter of the manual wizard. */
const FILTRE_MANUEL =
  ".xlsx,.xlsm,application/vnd.openxmlformats-officedocument.spreadsheetml.sheet";

type Methode = "ia" | "manuel" | "plan";

interface ProprietesEtapeFichier {
  readonly fichier: string | null;
  readonly lecture: boolean;
  readonly erreur: ErreurClasseur | null;
  readonly choisir: (fichier: File) => void;
}

function CarteMethode({ methode, aide, note }: { methode: Methode; aide: string; note?: string }) {
  const { t } = useTranslation();
  const offerte = methode === "manuel";
  return (
    <label className="carte-methode" aria-disabled={!offerte}>
      <input
        type="radio"
        name="methode-import"
        value={methode}
        checked={offerte}
        disabled={!offerte}
        readOnly
      />
      <span>
        <strong>{t(`metre.import.ia.voie.${methode}`)}</strong>
        <span className="texte-secondaire">{aide}</span>
        {note !== undefined && <span className="carte-methode-note">{note}</span>}
      </span>
    </label>
  );
}

export function EtapeFichier({ fichier, lecture, erreur, choisir }: ProprietesEtapeFichier) {
  const { t } = useTranslation();
  const chooser = useRef<HTMLInputElement>(null);
  const [survol, setSurvol] = useState(false);
  const deposer = (evenement: DragEvent) => {
    evenement.preventDefault();
    setSurvol(false);
    const depose = evenement.dataTransfer.files[0];
    if (depose && !lecture) choisir(depose);
  };

  return (
    <>
      <fieldset className="import-methodes">
        <legend>{t("metre.import.ia.voie.titre")}</legend>
        {/* the AI analysis needs the service's import job, and drawings their readers */}
        <CarteMethode methode="ia" aide={t("metre.import.ia.voie.nonConfigure")} />
        <CarteMethode methode="manuel" aide={t("metre.import.ia.voie.manuelAide")} />
        <CarteMethode
          methode="plan"
          aide={t("metre.import.ia.voie.planAide")}
          note={t("metre.import.plan.bientot")}
        />
      </fieldset>
      <div
        className="import-depot"
        data-survol={survol || undefined}
        aria-busy={lecture}
        onDragOver={(evenement) => {
          evenement.preventDefault();
          setSurvol(true);
        }}
        onDragLeave={() => {
          setSurvol(false);
        }}
        onDrop={deposer}
      >
        <button
          type="button"
          className="bouton bouton-principal"
          autoFocus
          disabled={lecture}
          onClick={() => chooser.current?.click()}
        >
          {lecture && <span className="roue" aria-hidden="true" />}
          {t(lecture ? "metre.import.lecture" : "metre.import.choisir")}
        </button>
        <span className="texte-secondaire">{t("metre.import.deposer")}</span>
        <input
          ref={chooser}
          type="file"
          hidden
          accept={FILTRE_MANUEL}
          data-testid="fichier-import"
          onChange={(evenement) => {
            const choisi = evenement.target.files?.[0];
            // cleared so that the same file can be chosen again
            evenement.target.value = "";
            if (choisi) choisir(choisi);
          }}
        />
      </div>
      {fichier !== null && <p className="import-fichier">{fichier}</p>}
      {erreur && (
        <p className="message-erreur" role="alert">
          {t(`metre.import.${erreur}`)}
        </p>
      )}
    </>
  );
}
