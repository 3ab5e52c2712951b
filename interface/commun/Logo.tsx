// The product mark, negative version (light on the dark navigation).
import "./logo.css";

export function Logo() {
  return (
    <span className="logo" dir="ltr">
      <svg viewBox="0 0 24 24" width="22" height="22" aria-hidden="true" focusable="false">
        <rect x="2" y="2" width="20" height="20" rx="5" fill="#f8fafc" />
        <path
          d="M8 6v12M8 12l7-6M10.5 10l5 8"
          stroke="#14233f"
          strokeWidth="2.2"
          fill="none"
          strokeLinecap="round"
        />
      </svg>
      <span className="logo-texte">KORVANE</span>
    </span>
  );
}
