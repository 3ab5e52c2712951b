// The frame's line icons (24-unit grid, current colour). Icons that point backwards or forwards
// carry the class that mirrors them in a right-to-left page.
import type { ReactNode } from "react";

function Icone({
  children,
  directionnelle = false,
}: {
  children: ReactNode;
  directionnelle?: boolean;
}) {
  return (
    <svg
      className={directionnelle ? "icone icone-directionnelle" : "icone"}
      viewBox="0 0 24 24"
      width="18"
      height="18"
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

export const IconeSection = () => (
  <Icone>
    <circle cx="12" cy="12" r="2.5" />
  </Icone>
);

export const IconeOeil = ({ barre }: { barre: boolean }) => (
  <Icone>
    <path d="M2 12s3.5-6 10-6 10 6 10 6-3.5 6-10 6S2 12 2 12z" />
    <circle cx="12" cy="12" r="2.5" />
    {barre && <path d="M4 4l16 16" />}
  </Icone>
);
