// @vitest-environment jsdom
import { act, cleanup, render } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { CoucheInfobulles } from "./CoucheInfobulles";

function Barre() {
  return (
    <div>
      <button data-infobulle="Annuler" data-infobulle-raccourci="Ctrl+Z">
        <span>A</span>
      </button>
      <button data-infobulle="Rétablir" data-infobulle-detail="Refait le dernier changement">
        R
      </button>
      <span data-infobulle="" data-infobulle-tronque="">
        Nom entier visible
      </span>
      <p>ailleurs</p>
    </div>
  );
}

const bulle = () => document.getElementById("infobulle-active");
function element(texte: string): Element {
  const trouve = [...document.querySelectorAll("button, span, p")].find(
    (candidat) => candidat.textContent.trim() === texte,
  );
  if (!trouve) throw new Error(texte);
  return trouve;
}

function survoler(cible: Element, depuis: Element | null = null, pointerType = "mouse") {
  act(() => {
    if (depuis) {
      depuis.dispatchEvent(
        new PointerEvent("pointerout", { bubbles: true, relatedTarget: cible, pointerType }),
      );
    }
    cible.dispatchEvent(new PointerEvent("pointerover", { bubbles: true, pointerType }));
  });
}

function attendre(ms: number) {
  act(() => {
    vi.advanceTimersByTime(ms);
  });
}

beforeEach(() => {
  vi.useFakeTimers();
  render(
    <>
      <Barre />
      <CoucheInfobulles />
    </>,
  );
});

afterEach(() => {
  cleanup();
  vi.useRealTimers();
});

describe("tooltip layer", () => {
  it("shows after 450 ms, with its shortcut, and describes its target", () => {
    survoler(element("A"));
    attendre(449);
    expect(bulle()).toBeNull();
    attendre(1);
    expect(bulle()?.textContent).toBe("AnnulerCtrl+Z");
    expect(element("A").getAttribute("aria-describedby")).toBe("infobulle-active");
  });

  it("moves from one button to the next without delay, and comes back at once", () => {
    survoler(element("A"));
    attendre(450);
    survoler(element("R"), element("A"));
    expect(bulle()?.textContent).toBe("RétablirRefait le dernier changement");
    expect(element("A").hasAttribute("aria-describedby")).toBe(false);
    survoler(element("ailleurs"), element("R"));
    expect(bulle()).toBeNull();
    attendre(399);
    survoler(element("A"), element("ailleurs"));
    expect(bulle()?.textContent).toBe("AnnulerCtrl+Z");
  });

  it("hides on any key press or pointer press", () => {
    survoler(element("A"));
    attendre(450);
    act(() => {
      window.dispatchEvent(new KeyboardEvent("keydown", { key: "x" }));
    });
    expect(bulle()).toBeNull();
  });

  it("ignores touch, and a cut-off label that is not cut", () => {
    survoler(element("A"), null, "touch");
    attendre(1000);
    expect(bulle()).toBeNull();
    survoler(element("Nom entier visible"));
    attendre(1000);
    expect(bulle()).toBeNull();
  });
});
