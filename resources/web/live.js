// The live view: the latest readings at once (/api/latest), then the trend
// and every update through the WebSocket (/ws). Read-only: it sends nothing.
// The trend is drawn as the trend window draws it: on the scale of its graph
// limits, the threshold as a line, a time axis in the station's clock time.
"use strict";

const texte = {
  de: { device: "Gerät", measuring: "misst", waiting: "wartet auf die Leitung", stopped: "beendet",
        starting: "startet", last: "letzter Messwert:", offline: "Verbindung zur Station unterbrochen, neuer Versuch ...",
        trend: "Verlauf", to: "bis", scale: "Skala", threshold: "Schwelle", above: "über der Schwelle" },
  en: { device: "Device", measuring: "measuring", waiting: "waiting for the line", stopped: "stopped",
        starting: "starting", last: "last reading:", offline: "No connection to the station, trying again ...",
        trend: "Trend", to: "to", scale: "scale", threshold: "threshold", above: "above the threshold" },
  fr: { device: "Appareil", measuring: "mesure en cours", waiting: "attend la ligne", stopped: "terminée",
        starting: "démarrage", last: "dernière mesure :", offline: "Pas de liaison avec la station, nouvel essai ...",
        trend: "Courbe", to: "à", scale: "échelle", threshold: "seuil", above: "au-dessus du seuil" },
  it: { device: "Strumento", measuring: "misura in corso", waiting: "attende la linea", stopped: "terminata",
        starting: "avvio", last: "ultima misura:", offline: "Nessun collegamento con la stazione, nuovo tentativo ...",
        trend: "Andamento", to: "a", scale: "scala", threshold: "soglia", above: "sopra la soglia" },
  es: { device: "Instrumento", measuring: "midiendo", waiting: "esperando la línea", stopped: "terminada",
        starting: "iniciando", last: "última lectura:", offline: "Sin conexión con la estación, se reintenta ...",
        trend: "Tendencia", to: "a", scale: "escala", threshold: "umbral", above: "sobre el umbral" },
};
const token = new URLSearchParams(location.search).get("token");
const mitToken = (pfad) => token ? pfad + "?token=" + encodeURIComponent(token) : pfad;
const trend = { 1: [], 2: [] };
const TrendMs = 10 * 60 * 1000;
// The trend window's colours: device 1 black, device 2 red; the threshold a
// red line three pixels wide.
const Kurvenfarbe = { 1: "#000000", 2: "#ff0000" };
const Schwellfarbe = "#ff0000";
let t = texte.en;
let geraete = {};          // the devices of the last message, by number
let versatzMs = null;      // the station's offset from UTC, from its readings' times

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
    feld.append(element("h2"), element("div", "digits"), element("canvas"), element("div", "timeaxis"));
    document.getElementById("devices").append(feld);
  }
  return feld;
}

// "+01:00" at the end of an ISO time: the station's offset in ms.
function versatzAus(zeit) {
  const m = /([+-])(\d\d):(\d\d)$/.exec(zeit || "");
  return m ? (m[1] === "-" ? -1 : 1) * (Number(m[2]) * 60 + Number(m[3])) * 60000 : null;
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
  if (versatzAus(latest.last) !== null) versatzMs = versatzAus(latest.last);
  geraete = {};
  for (const d of latest.devices) {
    geraete[d.device] = d;
    const feld = geraetFeld(d);
    feld.querySelector("h2").textContent = t.device + " #" + d.device + ": " + d.model + "  (" + d.address + ")";
    const ziffern = feld.querySelector(".digits");
    const r = d.reading;
    if (!r) { ziffern.textContent = "----"; ziffern.className = "digits none"; ziffern.title = ""; continue; }
    const einheit = "°" + r.unit;
    ziffern.textContent = r.code ? r.code : r.temperature.toFixed(1) + einheit;
    // A value above the threshold in the alarm colour.
    const alarm = !r.code && d.threshold !== null && d.threshold !== undefined && r.temperature > d.threshold;
    ziffern.className = "digits " + (r.code || "value") + (alarm ? " alarm" : "");
    ziffern.title = alarm ? t.above + " " + d.threshold + einheit : "";
    ziffern.dataset.time = r.time;
  }
}

// The scale of the trend window: its step by the range, the ticks a quarter
// step clear of either limit.
function skala(unten, oben) {
  const r = oben - unten;
  const schritt = r > 2400 ? 500 : r > 1000 ? 200 : r > 600 ? 100 : r > 300 ? 50 : r > 150 ? 25 : r > 100 ? 15 : 10;
  let wert = unten - (unten % schritt) + schritt;
  if (wert < unten + schritt / 4) wert += schritt;
  const werte = [];
  for (; wert <= oben - schritt / 4 && werte.length < 11; wert += schritt) werte.push(wert);
  return werte;
}

// Clock time of the station at an instant.
function uhrzeit(ms, mitSekunden) {
  const d = new Date(ms + (versatzMs ?? -new Date(ms).getTimezoneOffset() * 60000));
  const zwei = (n) => String(n).padStart(2, "0");
  return zwei(d.getUTCHours()) + ":" + zwei(d.getUTCMinutes()) + (mitSekunden ? ":" + zwei(d.getUTCSeconds()) : "");
}

// Time ticks at whole steps of the station's clock, a label every 90 pixels at most.
function zeitmarken(anfang, spanne, breite) {
  const schritte = [5, 10, 15, 30, 60, 120, 300, 600, 900, 1800, 3600].map((s) => s * 1000);
  const schritt = schritte.find((s) => spanne / s <= Math.max(1, breite / 90)) || 3600000;
  const v = versatzMs ?? 0;
  const marken = [];
  for (let ms = Math.ceil((anfang + v) / schritt) * schritt - v; ms <= anfang + spanne; ms += schritt) marken.push(ms);
  return { marken, sekunden: schritt < 60000 };
}

function zeichnen() {
  for (const g of [1, 2]) {
    const feld = document.getElementById("device" + g);
    const d = geraete[g];
    if (!feld || !d) continue;
    const leinwand = feld.querySelector("canvas");
    const achse = feld.querySelector(".timeaxis");
    const w = leinwand.clientWidth, h = leinwand.clientHeight, dpr = window.devicePixelRatio || 1;
    if (leinwand.width !== Math.round(w * dpr) || leinwand.height !== Math.round(h * dpr)) {
      leinwand.width = Math.round(w * dpr); leinwand.height = Math.round(h * dpr);
    }
    const c = leinwand.getContext("2d");
    c.setTransform(dpr, 0, 0, dpr, 0, 0);
    c.clearRect(0, 0, w, h);
    const punkte = trend[g];
    // The scale is the trend window's graph limits, whatever the values do.
    const lo = d.low, hi = d.high > d.low ? d.high : d.low + 50;
    const einheit = "°" + ((d.reading && d.reading.unit) || d.unit || "C");
    c.font = "11px sans-serif";
    const links = Math.ceil(Math.max(c.measureText(String(hi)).width, c.measureText(String(lo)).width, c.measureText("-0000").width)) + 8;
    const oben = 7, rechts = 6, unten = 6;
    const pb = Math.max(10, w - links - rechts), ph = Math.max(10, h - oben - unten);
    const y = (v) => oben + (1 - (Math.min(hi, Math.max(lo, v)) - lo) / (hi - lo)) * ph;
    // The last ten minutes, or what there is of them (a minute at least).
    const ende = punkte.length ? punkte[punkte.length - 1][0] : Date.now();
    const spanne = punkte.length ? Math.min(TrendMs, Math.max(60000, ende - punkte[0][0])) : 60000;
    const anfang = ende - spanne;
    const x = (ms) => links + (ms - anfang) / spanne * pb;

    // Ticks of the scale: dotted lines and their values at the left.
    c.fillStyle = "#404040"; c.strokeStyle = "#b0b0b0"; c.lineWidth = 1;
    c.textAlign = "right"; c.textBaseline = "middle";
    c.setLineDash([2, 3]);
    // The limits always; a tick's value where it leaves room to read it.
    c.fillText(String(hi), links - 4, oben + 4);
    c.fillText(String(lo), links - 4, oben + ph - 4);
    let zuletzt = oben + 4;
    for (const wert of skala(lo, hi).reverse()) {
      const yw = Math.round(y(wert)) + 0.5;
      c.beginPath(); c.moveTo(links, yw); c.lineTo(links + pb, yw); c.stroke();
      if (yw - zuletzt >= 13 && oben + ph - 4 - yw >= 13) { c.fillText(String(wert), links - 4, yw); zuletzt = yw; }
    }
    // The time axis: dotted lines here, the clock times under the graph.
    const { marken, sekunden } = zeitmarken(anfang, spanne, pb);
    achse.replaceChildren();
    for (const ms of marken) {
      const xm = Math.round(x(ms)) + 0.5;
      c.beginPath(); c.moveTo(xm, oben); c.lineTo(xm, oben + ph); c.stroke();
      const marke = element("span", "", uhrzeit(ms, sekunden));
      marke.style.left = (xm / w * 100).toFixed(3) + "%";
      achse.append(marke);
    }
    c.setLineDash([]);
    // The frame of the graph.
    c.strokeStyle = "#808080";
    c.strokeRect(links - 0.5, oben - 0.5, pb + 1, ph + 1);
    // The threshold, as the trend window draws it.
    const schwelle = d.threshold;
    if (schwelle !== null && schwelle !== undefined) {
      c.strokeStyle = Schwellfarbe; c.lineWidth = 3;
      c.beginPath(); c.moveTo(links, y(schwelle)); c.lineTo(links + pb, y(schwelle)); c.stroke();
      // Its value at the left end, over the line (under it at the top).
      c.fillStyle = Schwellfarbe; c.textAlign = "left";
      c.textBaseline = y(schwelle) - oben < 16 ? "top" : "bottom";
      c.fillText(schwelle + " " + einheit, links + 4, y(schwelle) + (c.textBaseline === "top" ? 3 : -3));
    }
    // The curve, held to the limits as the trend window holds it.
    c.strokeStyle = Kurvenfarbe[g]; c.lineWidth = 1.5; c.beginPath();
    let offen = false;
    for (const [ms, v] of punkte) {
      if (v === null) { offen = false; continue; }
      if (offen) c.lineTo(x(ms), y(v)); else c.moveTo(x(ms), y(v));
      offen = true;
    }
    c.stroke();
    leinwand.setAttribute("role", "img");
    leinwand.setAttribute("aria-label", t.trend + " " + uhrzeit(anfang, true) + " " + t.to + " " + uhrzeit(ende, true) + ", " +
      t.scale + " " + lo + " " + t.to + " " + hi + " " + einheit +
      (schwelle !== null && schwelle !== undefined ? ", " + t.threshold + " " + schwelle + " " + einheit : ""));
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

fetch(mitToken("/api/latest")).then(r => r.json()).then((l) => { zeigen(l); zeichnen(); }).catch(() => {});
verbinden();
window.addEventListener("resize", zeichnen);
