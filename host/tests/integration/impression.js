// Printing from the page: the host hands the page to WebKit's printing (the test build writes a
// PDF file where the application opens the print dialog).
const racine = document.body.firstElementChild;
for (let essai = 0; essai < 50 && !racine?.childElementCount; essai += 1) {
  await new Promise((resoudre) => setTimeout(resoudre, 100));
}
verifier("interface affichée", (racine?.childElementCount ?? 0) > 0, true);
window.print();
return echecs;
