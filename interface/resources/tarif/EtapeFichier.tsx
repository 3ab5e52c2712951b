// The file step: a drop zone that is also the file chooser, the busy mark while reading and the
// reader's failure.
import { useState } from "react";
import { useTranslation } from "react-i18next";

interface ProprietesEtapeFichier {
  readonly occupe: boolean;
  readonly erreur: "erreurLecteur" | "erreurLecture" | null;
  readonly choisir: (fichier: File) => void;
}

export function EtapeFichier(p: ProprietesEtapeFichier) {
  const { t } = useTranslation();
  const [survol, setSurvol] = useState(false);
  return (
    <div className="etape-fichier-tarif">
      <label
        className="depot-tarif"
        data-survol={survol}
        aria-busy={p.occupe}
        onDragOver={(evenement) => {
          evenement.preventDefault();
          setSurvol(true);
        }}
        onDragLeave={() => {
          setSurvol(false);
        }}
        onDrop={(evenement) => {
          evenement.preventDefault();
          setSurvol(false);
          const fichier = evenement.dataTransfer.files[0];
          if (fichier && !p.occupe) p.choisir(fichier);
        }}
      >
        <input
          type="file"
          accept=".xlsx,.xlsm"
          disabled={p.occupe}
          onChange={(evenement) => {
            const fichier = evenement.target.files?.[0];
            evenement.target.value = "";
            if (fichier) p.choisir(fichier);
          }}
        />
        <span className="depot-tarif-titre">
          {p.occupe ? t("ressources.tarif.lecture") : t("ressources.tarif.choisir")}
        </span>
        <span className="texte-secondaire">{t("ressources.tarif.aideFichier")}</span>
        {p.occupe && <span className="marque-occupe" aria-hidden="true" />}
      </label>
      {p.erreur && (
        <p className="message-erreur" role="alert">
          {t(`metre.import.${p.erreur}`)}
        </p>
      )}
    </div>
  );
}
