#!/usr/bin/env bash
# A fleet of stations on this machine publishing through two bridged brokers:
#   scripts/fleet.sh N [MINUTES] [INTERVAL]
# starts N stations (each calorvue-cli log with a pyrosim of its own on a
# timed line, a folder of its own and the station name sN) at INTERVAL
# (default 00:00.10) for MINUTES (default 10). They publish at QoS 1 to
# mosquitto A and fail over to mosquitto B, which A bridges to both ways; a
# subscriber on B with a persistent session records every reading. Meanwhile
# A is restarted at a fifth of the run, B at two fifths, and A is stopped for
# a minute at three fifths. At the end every station's file is compared with
# what the subscriber received, by station, device and time: what is missing,
# what came twice; and the processor time and memory of the brokers and the
# stations are printed. The run's folders stay in build/fleet/N/.
set -euo pipefail
cd "$(dirname "$0")/.."
n=${1:?usage: scripts/fleet.sh N [MINUTES] [INTERVAL]}
minuten=${2:-10}
intervall=${3:-00:00.10}
bash scripts/deps.sh
TARGETS="calorvue-cli pyrosim" bash scripts/build.sh >/dev/null
lauf=$PWD/build/fleet/$n
rm -rf "$lauf"
mkdir -p "$lauf/bin"
# The run keeps its own copies: a build meanwhile changes nothing in it.
cp build/src/cli/calorvue-cli build/sim/calorvue-pyrosim "$lauf/bin/"
cli=$lauf/bin/calorvue-cli
sim=$lauf/bin/calorvue-pyrosim
# More open files than a shell's default for a hundred clients on each broker.
ulimit -n 65536 2>/dev/null || true

frei() { python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1])'; }
pa=$(frei)
pb=$(frei)
while [ "$pb" = "$pa" ]; do pb=$(frei); done
als_root=
[ "$(id -u)" -eq 0 ] && als_root="user root"

# Broker B, and A bridged to it both ways. Persistence keeps the queues of
# the subscriber and of the bridge over a restart, as a broker's service does.
broker_conf() {   # name port [bridge lines]
  mkdir -p "$lauf/$1"
  {
    echo "listener $2 127.0.0.1"
    echo "allow_anonymous true"
    echo "persistence true"
    echo "persistence_location $lauf/$1/"
    echo "max_queued_messages 10000000"
    echo "log_dest file $lauf/$1/broker.log"
    [ -n "$als_root" ] && echo "$als_root"
    shift 2
    for zeile in "$@"; do echo "$zeile"; done
  } > "$lauf/$1/mosquitto.conf"
}
broker_conf B "$pb"
broker_conf A "$pa" "connection a-to-b" "address 127.0.0.1:$pb" "topic fleet/# both 1" "cleansession false" \
  "remote_clientid fleet-bridge-a" "restart_timeout 1"
declare -A broker_pid
broker_start() {
  /usr/sbin/mosquitto -c "$lauf/$1/mosquitto.conf" >/dev/null 2>&1 &
  broker_pid[$1]=$!
  local port=$pa
  [ "$1" = B ] && port=$pb
  for _ in $(seq 100); do
    (exec 3<>/dev/tcp/127.0.0.1/$port) 2>/dev/null && return 0
    sleep 0.1
  done
  echo "broker $1 did not start" >&2
  exit 1
}
broker_stop() {
  kill -TERM "${broker_pid[$1]}" 2>/dev/null || true
  wait "${broker_pid[$1]}" 2>/dev/null || true
}
broker_start B
broker_start A

# The subscriber: every reading as a line "topic payload", kept in its
# session on B over B's restart.
stdbuf -oL mosquitto_sub -h 127.0.0.1 -p "$pb" -q 1 -c -i fleet-subscriber -v -t 'fleet/+/+/reading' \
  > "$lauf/received.txt" 2>"$lauf/subscriber.log" &
abonnent=$!
sleep 1

# The stations.
konf=" 1 \r\n$intervall\r\n/tmp/\r\n\r\n+\r\n1\r\n-1 \r\n00\r\nCOM1:\r\n0000\r\n2000\r\n0600\r\n0900\r\n00\r\nCOM2:\r\n0000\r\n2000\r\n0600\r\n0900\r\n19200\r\n"
sims=()
logger=()
for i in $(seq "$n"); do
  d=$lauf/stations/s$i
  mkdir -p "$d"
  printf "$konf" > "$d/Calorvue.cfg"
  "$sim" --timing --ports-dir "$d" --temp "sine:900:100:60:2" COM1=52@00:19200 > "$d/pyrosim.out" 2>&1 &
  sims+=($!)
done
for i in $(seq "$n"); do
  d=$lauf/stations/s$i
  for _ in $(seq 50); do [ -s "$d/Calorvue.ports" ] && break; sleep 0.1; done
  (cd "$d" && exec "$cli" log --quiet --overwrite --mqtt "mqtt://127.0.0.1:$pa,127.0.0.1:$pb/fleet" --station "s$i" --qos 1 \
     2> "$d/log.err") &
  logger+=($!)
done

# Processor time (ticks) and peak memory (kB) of processes, summed.
ticks() { local s=0; for p in "$@"; do s=$((s + $(awk '{print $14 + $15}' "/proc/$p/stat" 2>/dev/null || echo 0))); done; echo $s; }
spitze() { local s=0; for p in "$@"; do s=$((s + $(awk '/VmHWM/ {print $2}' "/proc/$p/status" 2>/dev/null || echo 0))); done; echo $s; }
rss() { local s=0; for p in "$@"; do s=$((s + $(awk '/VmRSS/ {print $2}' "/proc/$p/status" 2>/dev/null || echo 0))); done; echo $s; }

dauer=$((minuten * 60))
echo "fleet: $n stations at $intervall for $minuten min, brokers A 127.0.0.1:$pa and B 127.0.0.1:$pb (bridged), folder $lauf"
# The first minute's start-up (device search) is left out of the figures.
sleep 20
t0=$(date +%s.%N)
l0=$(ticks "${logger[@]}"); s0=$(ticks "${sims[@]}"); a0=$(ticks "${broker_pid[A]}"); b0=$(ticks "${broker_pid[B]}")
start=$(date +%s)
warte_bis() { local jetzt; jetzt=$(date +%s); [ $((start + $1 - jetzt)) -gt 0 ] && sleep $((start + $1 - jetzt)); return 0; }

# Broker figures are taken from each broker's current process; a restart
# begins its count anew, so the ticks of the stopped ones are added up.
a_ticks=0; b_ticks=0
warte_bis $((dauer / 5))
a_ticks=$((a_ticks + $(ticks "${broker_pid[A]}") - a0)); a_rss=$(rss "${broker_pid[A]}")
echo "fleet: $(date +%T) restarting broker A"
broker_stop A; broker_start A; a0=$(ticks "${broker_pid[A]}")
warte_bis $((dauer * 2 / 5))
b_ticks=$((b_ticks + $(ticks "${broker_pid[B]}") - b0)); b_rss=$(rss "${broker_pid[B]}")
echo "fleet: $(date +%T) restarting broker B"
broker_stop B; broker_start B; b0=$(ticks "${broker_pid[B]}")
warte_bis $((dauer * 3 / 5))
a_ticks=$((a_ticks + $(ticks "${broker_pid[A]}") - a0))
echo "fleet: $(date +%T) stopping broker A for a minute"
broker_stop A
sleep 60
broker_start A; a0=$(ticks "${broker_pid[A]}")
echo "fleet: $(date +%T) broker A is back"
warte_bis "$dauer"
t1=$(date +%s.%N)
l1=$(ticks "${logger[@]}"); s1=$(ticks "${sims[@]}")
a_ticks=$((a_ticks + $(ticks "${broker_pid[A]}") - a0)); b_ticks=$((b_ticks + $(ticks "${broker_pid[B]}") - b0))
l_spitze=$(spitze "${logger[@]}"); s_spitze=$(spitze "${sims[@]}")
a_rss=$(( $(rss "${broker_pid[A]}") > a_rss ? $(rss "${broker_pid[A]}") : a_rss ))
b_rss=$(( $(rss "${broker_pid[B]}") > b_rss ? $(rss "${broker_pid[B]}") : b_rss ))

# A station that ended before the run did (its line, its file) is said.
frueh=0
for i in $(seq "$n"); do kill -0 "${logger[$((i - 1))]}" 2>/dev/null || { frueh=$((frueh + 1)); echo "fleet: station s$i ended early: $(tail -1 "$lauf/stations/s$i/log.err")"; }; done
echo "fleet: $(date +%T) ending the stations"
kill -TERM "${logger[@]}" 2>/dev/null || true
for p in "${logger[@]}"; do wait "$p" 2>/dev/null || true; done
kill -TERM "${sims[@]}" 2>/dev/null || true
wait "${sims[@]}" 2>/dev/null || true
# What the bridge and the subscriber's session still hold arrives; then quiet.
vorher=-1
while [ "$(stat -c %s "$lauf/received.txt")" != "$vorher" ]; do vorher=$(stat -c %s "$lauf/received.txt"); sleep 5; done
kill -TERM "$abonnent" 2>/dev/null || true
wait "$abonnent" 2>/dev/null || true
broker_stop A
broker_stop B

for i in $(seq "$n"); do
  d=$lauf/stations/s$i
  (cd "$d" && "$cli" export --csv STANDARD.Q12 - > "$d/readings.csv")
done

FRUEH=$frueh python3 - "$lauf" "$n" "$t0" "$t1" "$l0" "$l1" "$s0" "$s1" "$a_ticks" "$b_ticks" "$l_spitze" "$s_spitze" "$a_rss" "$b_rss" \
  "$(getconf CLK_TCK)" <<'EOF'
import collections, json, os, sys
lauf, n = sys.argv[1], int(sys.argv[2])
t0, t1 = float(sys.argv[3]), float(sys.argv[4])
l0, l1, s0, s1, a_t, b_t, l_hwm, s_hwm, a_rss, b_rss, hz = (float(x) for x in sys.argv[5:16])
sekunden = t1 - t0
erhalten = collections.Counter()
for zeile in open(os.path.join(lauf, "received.txt"), encoding="utf-8", errors="replace"):
    thema, _, text = zeile.partition(" ")
    try:
        j = json.loads(text)
    except ValueError:
        continue
    erhalten[(thema.split("/")[1], j["device"], j["time"][:23])] += 1
je_station = collections.Counter(k[0] for k in erhalten)
fehlend = doppelt = datei = 0
for i in range(1, n + 1):
    station = f"s{i}"
    zeilen = open(os.path.join(lauf, "stations", station, "readings.csv")).read().splitlines()[1:]
    for z in zeilen:
        f = z.split(",")
        datei += 1
        k = erhalten.pop((station, int(f[1]), f[0]), 0)
        if k == 0:
            fehlend += 1
        doppelt += max(0, k - 1)
fremd = sum(erhalten.values())
print(f"fleet: {n} stations, {datei} readings in the files; at the subscriber {datei - fehlend} of them, "
      f"{fehlend} missing, {doppelt} received twice, {fremd} not in any file")
zahlen = [je_station.get(f"s{i}", 0) for i in range(1, n + 1)]
print(f"fleet: readings received per station: {min(zahlen)} to {max(zahlen)}")
cpu = lambda t: 100.0 * t / hz / sekunden
print(f"fleet: processor over {sekunden:.0f} s: stations {cpu(l1 - l0):.1f} % of one core for the {n} loggers "
      f"({cpu(l1 - l0) / n:.2f} % each), {cpu(s1 - s0):.1f} % for the {n} simulators; "
      f"broker A {cpu(a_t):.1f} %, broker B {cpu(b_t):.1f} %")
print(f"fleet: memory: loggers {l_hwm / 1024:.0f} MB at their peaks ({l_hwm / 1024 / n:.1f} MB each), simulators "
      f"{s_hwm / 1024:.0f} MB ({s_hwm / 1024 / n:.1f} MB each); broker A {a_rss / 1024:.1f} MB, broker B {b_rss / 1024:.1f} MB resident")
sys.exit(1 if fehlend or fremd or int(os.environ.get("FRUEH", "0")) else 0)
EOF
