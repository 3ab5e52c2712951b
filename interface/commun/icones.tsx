// The frame's line icons (24-unit grid, current colour). Icons that point backwards or forwards
// carry the class that mirrors them in a right-to-left page.
import type { ReactNode } from "react";
import "./icones.css";

export function Icone({
  children,
  directionnelle = false,
  taille = 18,
}: {
  children: ReactNode;
  directionnelle?: boolean;
  taille?: number;
}) {
  return (
    <svg
      className={directionnelle ? "icone icone-directionnelle" : "icone"}
      viewBox="0 0 24 24"
      width={taille}
      height={taille}
      fill="none"
      stroke="currentColor"
      strokeWidth="1.8"
      strokeLinecap="round"
      strokeLinejoin="round"
      aria-hidden="true"
      focusable="false"
    >
      {children}
    </svg>
  );
}

export const IconeAffaires = () => (
  <Icone>
    <path d="M3 7h6l2 2h10v10H3z" />
    <path d="M3 7V5h6l2 2" />
  </Icone>
);

export const IconeRessources = () => (
  <Icone>
    <path d="M12 3 3 7.5 12 12l9-4.5z" />
    <path d="m3 12 9 4.5 9-4.5" />
    <path d="m3 16.5 9 4.5 9-4.5" />
  </Icone>
);

export const IconeParametres = () => (
  <Icone>
    <circle cx="12" cy="12" r="3" />
    <path d="M12 2v3M12 19v3M4.2 4.2l2.1 2.1M17.7 17.7l2.1 2.1M2 12h3M19 12h3M4.2 19.8l2.1-2.1M17.7 6.3l2.1-2.1" />
  </Icone>
);

export const IconeAccueil = () => (
  <Icone>
    <path d="M3 11l9-7 9 7" />
    <path d="M5 10v10h14V10" />
  </Icone>
);

export const IconeFermer = () => (
  <Icone>
    <path d="M6 6l12 12M18 6L6 18" />
  </Icone>
);

export const IconePlus = () => (
  <Icone>
    <circle cx="5" cy="12" r="1" />
    <circle cx="12" cy="12" r="1" />
    <circle cx="19" cy="12" r="1" />
  </Icone>
);

/** Points to the start of the line: left in French, right in Arabic. */
export const IconeRetour = () => (
  <Icone directionnelle>
    <path d="M15 5l-7 7 7 7" />
  </Icone>
);

export const IconeReplier = () => (
  <Icone directionnelle>
    <path d="M4 5v14" />
    <path d="M17 7l-5 5 5 5" />
  </Icone>
);

export const IconeDeplier = () => (
  <Icone directionnelle>
    <path d="M4 5v14" />
    <path d="M11 7l5 5-5 5" />
  </Icone>
);

const TRACES_SECTIONS = {
  apercu: "M4 4h7v7H4zM13 4h7v4h-7zM13 10h7v10h-7zM4 13h7v7H4z",
  metre: "M3 16l13-13 5 5-13 13zM7 12l2 2M10 9l2 2M13 6l2 2",
  bibliotheque: "M5 4h4v16H5zM10 4h4v16h-4zM15 5l4 1-3 15-4-1",
  prix: "M3 12l9-9h8v8l-9 9zM16 8h.01",
  dqe: "M4 4h16v16H4zM4 9h16M4 14h16M10 9v11",
  offre: "M4 12l16-8-6 16-3-6zM11 14l9-10",
  situations: "M4 20V10M10 20V4M16 20v-7M3 20h18",
  budget: "M3 7h18v12H3zM3 7l3-3h12l3 3M16 13h2",
} as const;

/** One icon per project section, so that the collapsed menu tells them apart. */
export const IconeSection = ({ section }: { section: keyof typeof TRACES_SECTIONS }) => (
  <Icone>
    <path d={TRACES_SECTIONS[section]} />
  </Icone>
);

export const IconeOeil = ({ barre }: { barre: boolean }) => (
  <Icone>
    <path d="M2 12s3.5-6 10-6 10 6 10 6-3.5 6-10 6S2 12 2 12z" />
    <circle cx="12" cy="12" r="2.5" />
    {barre && <path d="M4 4l16 16" />}
  </Icone>
);

export const IconeAlerte = ({ taille = 18 }: { taille?: number }) => (
  <Icone taille={taille}>
    <path d="M12 3l10 18H2z" />
    <path d="M12 10v5M12 18v.01" />
  </Icone>
);
