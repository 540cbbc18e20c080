#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# A CUPS server of the tests' own, beside any the computer runs: cupsd in
# the foreground with a private configuration in a new temporary folder,
# reached only through its own socket, with one cups-pdf queue that writes
# its PDFs into that folder (the default destination) and a second one for
# tests that stop a queue (cupsdisable) while others print.
#
#   cupsd.sh start STATE   starts the server and adds the queues; STATE (a
#                          file) then holds the lines FOLDER=, SOCKET=,
#                          QUEUE=, SECOND=, PDFS= and PID= for the tests
#                          and for stop
#   cupsd.sh stop STATE    ends that server by its process id and removes
#                          its folder and its queue's configuration
#
# cups-pdf reads a queue's settings only from /etc/cups/cups-pdf-NAME.conf;
# the queues' names are unique to this server, so no other queue reads them.
# A missing cupsd, lpadmin or cups-pdf is an error, never a skip.
set -euo pipefail
action=${1:-}
state=${2:-}
[ -n "$action" ] && [ -n "$state" ] || { echo "usage: cupsd.sh start|stop STATE" >&2; exit 2; }

backend=/usr/lib/cups/backend/cups-pdf
ppd=/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd

value() { sed -n "s/^$1=//p" "$state"; }

stop() {
  [ -f "$state" ] || return 0
  local pid folder queue second
  pid=$(value PID); folder=$(value FOLDER); queue=$(value QUEUE); second=$(value SECOND)
  if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then
    kill -TERM "$pid"
    for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    kill -0 "$pid" 2>/dev/null && kill -KILL "$pid"
  fi
  [ -n "$queue" ] && rm -f "/etc/cups/cups-pdf-$queue.conf"
  [ -n "$second" ] && rm -f "/etc/cups/cups-pdf-$second.conf"
  case $folder in /tmp/vello-cupsd.*) rm -rf "$folder" ;; esac
  rm -f "$state"
}

start() {
  for tool in cupsd lpadmin cupsenable cupsdisable; do
    command -v "$tool" >/dev/null || [ -x "/usr/sbin/$tool" ] ||
      { echo "cupsd.sh: $tool is missing (run scripts/install-deps.sh)" >&2; exit 1; }
  done
  [ -x "$backend" ] && [ -f "$ppd" ] || { echo "cupsd.sh: cups-pdf is missing (run scripts/install-deps.sh)" >&2; exit 1; }
  [ "$(id -u)" -eq 0 ] || { echo "cupsd.sh: a private cupsd with cups-pdf needs root" >&2; exit 1; }
  stop
  PATH=$PATH:/usr/sbin

  # The filters run as lp, so the folder must be open to it.
  local folder
  folder=$(mktemp -d /tmp/vello-cupsd.XXXXXX)
  chmod 755 "$folder"
  mkdir -p "$folder"/{etc/ppd,etc/ssl,spool,cache,state,tmp,log,pdf}
  chmod 1777 "$folder/tmp"
  chmod 777 "$folder/pdf"
  local socket=$folder/cups.sock
  local queue second
  queue=vello-$(basename "$folder" | cut -d. -f2)
  second=$queue-2
  # cupsd and cups-pdf run from copies: a security profile the system may
  # have for its own (AppArmor's, by their paths) keeps them out of this
  # folder and cups-pdf from its settings here.
  mkdir -p "$folder/bin" "$folder/serverbin/backend"
  cp -p "$(command -v cupsd || echo /usr/sbin/cupsd)" "$folder/bin/cupsd"
  for d in /usr/lib/cups/*; do
    [ "$(basename "$d")" = backend ] || ln -s "$d" "$folder/serverbin/"
  done
  for b in /usr/lib/cups/backend/*; do
    [ "$b" = "$backend" ] || ln -s "$b" "$folder/serverbin/backend/"
  done
  cp -p "$backend" "$folder/serverbin/backend/cups-pdf"
  cat >"$folder/etc/cupsd.conf" <<EOF
Listen $socket
LogLevel warn
Browsing No
BrowseLocalProtocols none
WebInterface No
DefaultAuthType None
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
EOF
  cat >"$folder/etc/cups-files.conf" <<EOF
ServerRoot $folder/etc
RequestRoot $folder/spool
CacheDir $folder/cache
StateDir $folder/state
TempDir $folder/tmp
AccessLog $folder/log/access_log
ErrorLog $folder/log/error_log
PageLog $folder/log/page_log
ServerBin $folder/serverbin
DataDir /usr/share/cups
ServerKeychain $folder/etc/ssl
User lp
Group lp
SystemGroup root
EOF
  for q in "$queue" "$second"; do
    cat >"/etc/cups/cups-pdf-$q.conf" <<EOF
Out $folder/pdf
Spool $folder/spool/cups-pdf
AnonDirName $folder/pdf
Log $folder/log
LogType 3
EOF
  done
  "$folder/bin/cupsd" -f -c "$folder/etc/cupsd.conf" -s "$folder/etc/cups-files.conf" \
    >"$folder/log/cupsd.out" 2>&1 </dev/null &
  local pid=$!
  printf 'FOLDER=%s\nSOCKET=%s\nQUEUE=%s\nSECOND=%s\nPDFS=%s\nPID=%s\n' \
    "$folder" "$socket" "$queue" "$second" "$folder/pdf" "$pid" >"$state"
  for _ in $(seq 100); do
    [ -S "$socket" ] && break
    kill -0 "$pid" 2>/dev/null || { cat "$folder/log/"* >&2; echo "cupsd.sh: cupsd ended at once" >&2; stop; exit 1; }
    sleep 0.1
  done
  [ -S "$socket" ] || { echo "cupsd.sh: cupsd made no socket" >&2; stop; exit 1; }
  export CUPS_SERVER=$socket
  # lpadmin warns that printer drivers are old-fashioned; cups-pdf has no other form.
  for q in "$queue" "$second"; do
    lpadmin -p "$q" -v "cups-pdf:/$q" -P "$ppd" -E 2>/dev/null
  done
  lpadmin -d "$queue"
  echo "cupsd $pid on $socket, queue $queue"
}

case $action in
  start) start ;;
  stop) stop ;;
  *) echo "usage: cupsd.sh start|stop STATE" >&2; exit 2 ;;
esac
