// The live view: the latest readings at once (/api/latest), then the trend
// and every update through the WebSocket (/ws). Read-only: it sends nothing.
"use strict";

const texte = {
  de: { device: "Gerät", measuring: "misst", waiting: "wartet auf die Leitung", stopped: "beendet",
        starting: "startet", last: "letzter Messwert:", offline: "Verbindung zur Station unterbrochen, neuer Versuch ..." },
  en: { device: "Device", measuring: "measuring", waiting: "waiting for the line", stopped: "stopped",
        starting: "starting", last: "last reading:", offline: "No connection to the station, trying again ..." },
  fr: { device: "Appareil", measuring: "mesure en cours", waiting: "attend la ligne", stopped: "terminée",
        starting: "démarrage", last: "dernière mesure :", offline: "Pas de liaison avec la station, nouvel essai ..." },
  it: { device: "Strumento", measuring: "misura in corso", waiting: "attende la linea", stopped: "terminata",
        starting: "avvio", last: "ultima misura:", offline: "Nessun collegamento con la stazione, nuovo tentativo ..." },
  es: { device: "Instrumento", measuring: "midiendo", waiting: "esperando la línea", stopped: "terminada",
        starting: "iniciando", last: "última lectura:", offline: "Sin conexión con la estación, se reintenta ..." },
};
const token = new URLSearchParams(location.search).get("token");
const mitToken = (pfad) => token ? pfad + "?token=" + encodeURIComponent(token) : pfad;
const trend = { 1: [], 2: [] };
const TrendMs = 10 * 60 * 1000;
let t = texte.en;

function element(tag, klasse, text) {
  const e = document.createElement(tag);
  if (klasse) e.className = klasse;
  if (text !== undefined) e.textContent = text;
  return e;
}

function geraetFeld(d) {
  let feld = document.getElementById("device" + d.device);
  if (!feld) {
    feld = element("section", "device");
    feld.id = "device" + d.device;
    feld.append(element("h2"), element("div", "digits"), element("canvas"));
    document.getElementById("devices").append(feld);
  }
  return feld;
}

function zeigen(latest) {
  t = texte[latest.lang] || texte.en;
  document.documentElement.lang = latest.lang;
  document.getElementById("station").textContent = latest.station;
  document.title = latest.station + " – Calorvue";
  const zustand = document.getElementById("state");
  zustand.textContent = t[latest.state] || latest.state;
  zustand.className = "state " + latest.state;
  document.getElementById("lastLabel").textContent = latest.last ? t.last : "";
  document.getElementById("last").textContent = latest.last ? latest.last.substring(11, 23) : "";
  for (const d of latest.devices) {
    const feld = geraetFeld(d);
    feld.querySelector("h2").textContent = t.device + " #" + d.device + ": " + d.model + "  (" + d.address + ")";
    const ziffern = feld.querySelector(".digits");
    const r = d.reading;
    if (!r) { ziffern.textContent = "----"; ziffern.className = "digits none"; continue; }
    const einheit = "°" + r.unit;
    ziffern.textContent = r.code ? r.code : r.temperature.toFixed(1) + einheit;
    ziffern.className = "digits " + (r.code || "value");
    ziffern.dataset.time = r.time;
  }
}

function zeichnen() {
  for (const g of [1, 2]) {
    const feld = document.getElementById("device" + g);
    if (!feld) continue;
    const leinwand = feld.querySelector("canvas");
    const w = leinwand.clientWidth, h = leinwand.clientHeight, dpr = window.devicePixelRatio || 1;
    if (leinwand.width !== Math.round(w * dpr)) { leinwand.width = Math.round(w * dpr); leinwand.height = Math.round(h * dpr); }
    const c = leinwand.getContext("2d");
    c.setTransform(dpr, 0, 0, dpr, 0, 0);
    c.clearRect(0, 0, w, h);
    const punkte = trend[g];
    if (punkte.length < 2) continue;
    // The last ten minutes, or what there is of them (a minute at least).
    const ende = punkte[punkte.length - 1][0];
    const spanne = Math.min(TrendMs, Math.max(60000, ende - punkte[0][0]));
    const anfang = ende - spanne;
    const werte = punkte.filter(p => p[1] !== null).map(p => p[1]);
    if (!werte.length) continue;
    let lo = Math.min(...werte), hi = Math.max(...werte);
    if (hi - lo < 10) { const m = (hi + lo) / 2; lo = m - 5; hi = m + 5; }
    const rand = 4, x = (ms) => (ms - anfang) / spanne * (w - 2 * rand) + rand;
    const y = (v) => h - rand - (v - lo) / (hi - lo) * (h - 2 * rand);
    c.font = "11px sans-serif"; c.fillStyle = "#404040";
    c.fillText(hi.toFixed(0), rand, 12); c.fillText(lo.toFixed(0), rand, h - rand);
    c.strokeStyle = "#ff0000"; c.lineWidth = 1.5; c.beginPath();
    let offen = false;
    for (const [ms, v] of punkte) {
      if (v === null) { offen = false; continue; }
      if (offen) c.lineTo(x(ms), y(v)); else c.moveTo(x(ms), y(v));
      offen = true;
    }
    c.stroke();
  }
}

function punkteAnhaengen(neu) {
  for (const g of [1, 2]) {
    const liste = trend[g];
    for (const p of neu[g] || []) liste.push(p);
    const grenze = liste.length ? liste[liste.length - 1][0] - TrendMs : 0;
    while (liste.length && liste[0][0] < grenze) liste.shift();
  }
}

function verbinden() {
  const ws = new WebSocket((location.protocol === "https:" ? "wss://" : "ws://") + location.host + mitToken("/ws"));
  ws.onmessage = (e) => {
    const m = JSON.parse(e.data);
    if (m.type === "snapshot") { trend[1] = []; trend[2] = []; }
    punkteAnhaengen(m.trend);
    zeigen(m.latest);
    zeichnen();
    document.getElementById("link").textContent = "";
  };
  ws.onclose = () => {
    document.getElementById("link").textContent = t.offline;
    setTimeout(verbinden, 2000);
  };
}

fetch(mitToken("/api/latest")).then(r => r.json()).then(zeigen).catch(() => {});
verbinden();
window.addEventListener("resize", zeichnen);
