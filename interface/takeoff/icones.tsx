// The take-off's line icons (24-unit grid, current colour). Icons that point along the line
// (indent, outdent, undo, redo) are mirrored in a right-to-left page.
import type { ReactNode } from "react";
import { Icone } from "../commun/icones";

function Trace({ children, miroir = false }: { children: ReactNode; miroir?: boolean }) {
  return (
    <Icone taille={16} directionnelle={miroir}>
      {children}
    </Icone>
  );
}

export const IconeLot = () => (
  <Trace>
    <path d="M3 7h6l2 2h10v10H3z" />
  </Trace>
);

export const IconePoste = () => (
  <Trace>
    <rect x="5" y="3" width="14" height="18" rx="2" />
    <path d="M9 8h6M9 12h6M9 16h3" />
  </Trace>
);

export const IconeLigne = () => (
  <Trace>
    <path d="M3 16l13-13 5 5-13 13z" />
    <path d="M8 11l2 2M11 8l2 2M14 5l2 2" />
  </Trace>
);

export const IconeDeduction = () => (
  <Trace>
    <circle cx="12" cy="12" r="8" />
    <path d="M8 12h8" />
  </Trace>
);

export const IconeAlerte = () => (
  <Trace>
    <path d="M12 3l10 18H2z" />
    <path d="M12 10v5M12 18v.01" />
  </Trace>
);

export const IconeChevron = () => (
  <Trace miroir>
    <path d="M9 6l6 6-6 6" />
  </Trace>
);

export const IconeAjout = () => (
  <Trace>
    <path d="M12 5v14M5 12h14" />
  </Trace>
);

export const IconeDupliquer = () => (
  <Trace>
    <rect x="8" y="8" width="12" height="12" rx="2" />
    <path d="M16 8V5a1 1 0 0 0-1-1H5a1 1 0 0 0-1 1v10a1 1 0 0 0 1 1h3" />
  </Trace>
);

export const IconeSupprimer = () => (
  <Trace>
    <path d="M4 7h16M10 11v6M14 11v6M6 7l1 13h10l1-13M9 7V4h6v3" />
  </Trace>
);

export const IconeMonter = () => (
  <Trace>
    <path d="M12 19V5M6 11l6-6 6 6" />
  </Trace>
);

export const IconeDescendre = () => (
  <Trace>
    <path d="M12 5v14M6 13l6 6 6-6" />
  </Trace>
);

export const IconeIndenter = () => (
  <Trace miroir>
    <path d="M4 5h16M11 10h9M11 14h9M4 19h16M4 9l4 3-4 3" />
  </Trace>
);

export const IconeDesindenter = () => (
  <Trace miroir>
    <path d="M4 5h16M11 10h9M11 14h9M4 19h16M8 9l-4 3 4 3" />
  </Trace>
);

export const IconeAnnuler = () => (
  <Trace miroir>
    <path d="M9 14L4 9l5-5" />
    <path d="M4 9h11a5 5 0 0 1 0 10h-3" />
  </Trace>
);

export const IconeRetablir = () => (
  <Trace miroir>
    <path d="M15 14l5-5-5-5" />
    <path d="M20 9H9a5 5 0 0 0 0 10h3" />
  </Trace>
);

export const IconeDetails = () => (
  <Trace>
    <rect x="3" y="4" width="18" height="16" rx="2" />
    <path d="M15 4v16" />
  </Trace>
);

export const IconeFermer = () => (
  <Trace>
    <path d="M6 6l12 12M18 6L6 18" />
  </Trace>
);
