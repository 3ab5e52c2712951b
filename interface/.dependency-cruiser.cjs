// The interface's layers, lowest first: a folder imports only folders below it (and itself), so
// neither files nor folders can form a circle. Tests, benchmarks and the end-to-end suite sit
// outside the layers.
const couches = [
  ["enregistrements"],
  ["store"],
  ["valeurs"],
  ["commun"],
  ["session"],
  ["synchro"],
  ["resources", "takeoff", "execution"],
  ["pricing", "imports"],
  ["projects"],
  ["frame"],
];

const dessous = (rang) => couches.slice(0, rang).flat();

module.exports = {
  forbidden: [
    {
      name: "pas-de-cercle",
      severity: "error",
      comment: "Two files that import each other, directly or through others.",
      from: {},
      to: { circular: true },
    },
    ...couches.map((dossiers, rang) => ({
      name: `couche-${dossiers.join("-")}`,
      severity: "error",
      comment: `${dossiers.join(", ")} imports only ${dessous(rang).join(", ") || "itself"}.`,
      from: { path: `^(${dossiers.join("|")})/` },
      to: {
        dependencyTypesNot: ["npm", "npm-dev", "npm-optional", "npm-peer", "core"],
        pathNot: [`^$1/`, ...dessous(rang).map((dossier) => `^${dossier}/`), "node_modules"],
      },
    })),
  ],
  options: {
    doNotFollow: { path: "node_modules" },
    exclude: { path: ["\\.test\\.tsx?$", "(^|/)bench/", "^e2e/", "/campagne/", "\\.essai\\.ts$"] },
    tsPreCompilationDeps: true,
    tsConfig: { fileName: "tsconfig.json" },
    enhancedResolveOptions: { extensions: [".ts", ".tsx", ".mjs", ".js", ".json"] },
  },
};
