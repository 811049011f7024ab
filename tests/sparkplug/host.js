// A Sparkplug B host application for the tests, built on libraries that are
// not the station's own: npm's mqtt and sparkplug-payload (Eclipse Tahu's
// encoding for JavaScript). It is the primary host HOST_ID: it publishes its
// STATE, decodes every message of the group and checks what a SCADA host
// relies on: births before data, aliases defined in the births and unique in
// the node, seq 0 in NBIRTH and one up per message without a gap, an NDEATH
// whose bdSeq is that of the node's NBIRTH. Every message becomes one JSON
// line on stdout; a line on stdin asks for something:
//   rebirth           NCMD "Node Control/Rebirth" = true
//   ncmd NAME VALUE   NCMD writing another node metric
//   dcmd DEVICE NAME VALUE   DCMD writing a device metric
//   report            one line {"report": ...}: every reading and every fault seen
//   quit              the host goes offline (STATE) and ends
//
//   node host.js PORT GROUP HOST_ID

"use strict";
const mqtt = require("mqtt");
const sparkplug = require("sparkplug-payload").get("spBv1.0");
const readline = require("readline");

const [port, gruppe, hostId] = process.argv.slice(2);
const stateThema = `spBv1.0/STATE/${hostId}`;
const zahl = (v) => (v !== null && typeof v === "object" && typeof v.toNumber === "function" ? v.toNumber() : v);
const state = (online) => JSON.stringify({ online, timestamp: Date.now() });

const fehler = [];
const ablesungen = [];   // {node, device, time, temperature, state, historical}
const knoten = {};       // node id -> {bdSeq, seq, aliases: Map alias->{device,name}, geboren}
const zählung = {};

function melden(o) { process.stdout.write(JSON.stringify(o) + "\n"); }
function fehlerMelden(text) { fehler.push(text); melden({ fault: text }); }

const client = mqtt.connect(`mqtt://127.0.0.1:${port}`, {
    clientId: `host-${hostId}-${process.pid}`,
    clean: true,
    reconnectPeriod: 200,
    will: { topic: stateThema, payload: state(false), qos: 1, retain: true },
});

client.on("connect", () => {
    // Subscribed before online is said, so that no birth is missed.
    client.subscribe(`spBv1.0/${gruppe}/#`, { qos: 1 }, () => {
        client.publish(stateThema, state(true), { qos: 1, retain: true }, () => melden({ online: true }));
    });
});
client.on("error", (e) => melden({ mqttError: String(e) }));

function seqPrüfen(k, art, p, id) {
    const seq = zahl(p.seq);
    if (art === "NBIRTH") {
        if (seq !== 0) fehlerMelden(`${id} NBIRTH with seq ${seq}`);
    } else if (seq !== (k.seq + 1) % 256) {
        fehlerMelden(`${id} ${art} seq ${seq} after ${k.seq}`);
    }
    k.seq = seq;
}

function geburt(k, gerät, metriken, id) {
    for (const m of metriken) {
        if (m.name === undefined) fehlerMelden(`${id}: a metric without a name in a birth`);
        if (m.alias === undefined) continue;
        const alias = zahl(m.alias);
        const vorher = k.aliases.get(alias);
        if (vorher && (vorher.device !== gerät || vorher.name !== m.name))
            fehlerMelden(`${id}: alias ${alias} of ${m.name} already names ${vorher.device}/${vorher.name}`);
        k.aliases.set(alias, { device: gerät, name: m.name, type: m.type });
    }
}

client.on("message", (thema, daten) => {
    const teile = thema.split("/");
    if (teile[0] !== "spBv1.0" || teile[1] !== gruppe) return;
    const [, , art, nodeId, gerät] = teile;
    const id = gerät ? `${nodeId}/${gerät}` : nodeId;
    zählung[art] = (zählung[art] || 0) + 1;
    if (art === "NCMD" || art === "DCMD") return;   // our own
    let p;
    try {
        p = sparkplug.decodePayload(daten);
    } catch (e) {
        fehlerMelden(`${thema}: no Sparkplug B payload (${e})`);
        return;
    }
    const metriken = p.metrics || [];
    const k = (knoten[nodeId] = knoten[nodeId] || { bdSeq: null, seq: -1, aliases: new Map(), geboren: false, geräte: new Set() });
    const zeile = { type: art, node: nodeId, device: gerät || null, seq: p.seq === undefined ? null : zahl(p.seq) };

    if (art === "NBIRTH") {
        const bd = metriken.find((m) => m.name === "bdSeq");
        if (!bd) fehlerMelden(`${id} NBIRTH without bdSeq`);
        const rebirth = metriken.find((m) => m.name === "Node Control/Rebirth");
        if (!rebirth || rebirth.type !== "Boolean") fehlerMelden(`${id} NBIRTH without a Boolean Node Control/Rebirth`);
        k.bdSeq = bd ? zahl(bd.value) : null;
        k.aliases = new Map();
        k.geräte = new Set();
        geburt(k, null, metriken, id);
        k.geboren = true;
        seqPrüfen(k, art, p, id);
        zeile.bdSeq = k.bdSeq;
        zeile.metrics = Object.fromEntries(metriken.map((m) => [m.name, m.value === null ? null : zahl(m.value)]));
    } else if (art === "NDEATH") {
        const bd = metriken.find((m) => m.name === "bdSeq");
        zeile.bdSeq = bd ? zahl(bd.value) : null;
        if (p.seq !== undefined && p.seq !== null) fehlerMelden(`${id} NDEATH with a seq`);
        // A death of a session whose birth this host never saw is no fault.
        if (k.geboren && zeile.bdSeq !== k.bdSeq) fehlerMelden(`${id} NDEATH bdSeq ${zeile.bdSeq}, NBIRTH had ${k.bdSeq}`);
        zeile.matches = k.geboren && zeile.bdSeq === k.bdSeq;
        if (zeile.matches) k.geboren = false;
    } else if (!k.geboren) {
        fehlerMelden(`${id} ${art} before an NBIRTH`);
    } else {
        seqPrüfen(k, art, p, id);
        if (art === "DBIRTH") {
            geburt(k, gerät, metriken, id);
            k.geräte.add(gerät);
            const t = metriken.find((m) => m.name === "Temperature");
            if (!t || t.type !== "Float") fehlerMelden(`${id} DBIRTH without a Float Temperature`);
            zeile.metrics = Object.fromEntries(metriken.map((m) => [m.name, m.value === null ? null : zahl(m.value)]));
            zeile.properties = t && t.properties
                ? Object.fromEntries(Object.entries(t.properties).map(([s, v]) => [s, v.value])) : {};
            zeile.types = Object.fromEntries(metriken.map((m) => [m.name, m.type]));
        } else if (art === "DDEATH") {
            k.geräte.delete(gerät);
        } else if (art === "DDATA") {
            if (!k.geräte.has(gerät)) fehlerMelden(`${id} DDATA before its DBIRTH`);
            const werte = {};
            let historisch = null, zeit = null;
            for (const m of metriken) {
                if (m.name !== undefined) fehlerMelden(`${id} DDATA names ${m.name} instead of its alias`);
                const a = k.aliases.get(zahl(m.alias));
                if (!a || a.device !== gerät) {
                    fehlerMelden(`${id} DDATA with alias ${zahl(m.alias)} that no birth of the device defined`);
                    continue;
                }
                werte[a.name] = m.value === null ? null : zahl(m.value);
                if (historisch !== null && historisch !== !!m.isHistorical) fehlerMelden(`${id} DDATA partly historical`);
                historisch = !!m.isHistorical;
                zeit = zahl(m.timestamp);
            }
            if (!("Temperature" in werte)) fehlerMelden(`${id} DDATA without the temperature`);
            ablesungen.push({ node: nodeId, device: gerät, time: zeit, temperature: werte.Temperature,
                              state: werte.State, emissivity: werte.Emissivity, historical: historisch });
            zeile.historical = historisch;
            zeile.time = zeit;
            return;   // one line per reading would flood the test's pipe
        } else if (art === "NDATA") {
            zeile.metrics = {};
            for (const m of metriken) {
                const a = k.aliases.get(zahl(m.alias));
                zeile.metrics[a ? a.name : `alias ${zahl(m.alias)}`] = m.value;
            }
        }
    }
    melden(zeile);
});

function befehl(art, nodeId, gerät, metriken) {
    const thema = `spBv1.0/${gruppe}/${art}/${nodeId}` + (gerät ? `/${gerät}` : "");
    client.publish(thema, Buffer.from(sparkplug.encodePayload({ timestamp: Date.now(), metrics: metriken })), { qos: 0 });
}
const wert = (text) => (text === "true" ? { type: "Boolean", value: true } : { type: "Float", value: Number(text) });

readline.createInterface({ input: process.stdin }).on("line", (zeile) => {
    const w = zeile.trim().split(/\s+/);
    const nodeId = Object.keys(knoten)[0];
    if (w[0] === "rebirth") befehl("NCMD", nodeId, null, [{ name: "Node Control/Rebirth", type: "Boolean", value: true }]);
    else if (w[0] === "ncmd") befehl("NCMD", nodeId, null, [{ name: w[1], ...wert(w[2]) }]);
    else if (w[0] === "dcmd") befehl("DCMD", nodeId, w[1], [{ name: w[2], ...wert(w[3]) }]);
    else if (w[0] === "report") melden({ report: { faults: fehler, readings: ablesungen, counts: zählung } });
    else if (w[0] === "quit") client.publish(stateThema, state(false), { qos: 1, retain: true }, () => client.end(false, () => process.exit(0)));
});
