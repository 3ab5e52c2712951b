// The workbook reader the import dialog uses: the application's, unless a test gives its own.
import { createContext } from "react";
import { lecteurApplication, type LecteurDocument } from "../valeurs/classeur";

export const ContexteLecteurDocument = createContext<LecteurDocument>(lecteurApplication);
