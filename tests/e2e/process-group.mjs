// Every process a test starts leads a process group of its own, which holds whatever it starts in
// turn (the driver's browser, the executable behind a wrapper, its web processes, its inhibitor).
// Teardown ends the whole group and fails when something in it does not exit.
import { readdirSync, readFileSync } from 'node:fs';

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
const running = new Set();

// Live members of the group, as "pid name"; zombies have exited and only wait to be reaped.
export function groupMembers(pgid) {
  const members = [];
  for (const entry of readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    let stat;
    try {
      stat = readFileSync(`/proc/${entry}/stat`, 'utf8');
    } catch {
      continue;
    }
    const close = stat.lastIndexOf(')');
    const [state, , group] = stat.slice(close + 2).split(' ');
    if (Number(group) === pgid && state !== 'Z' && state !== 'X') {
      members.push(`${entry} ${stat.slice(stat.indexOf('(') + 1, close)}`);
    }
  }
  return members;
}

function signalGroup(pgid, signal) {
  try {
    process.kill(-pgid, signal);
  } catch (error) {
    if (error.code !== 'ESRCH') throw error;
  }
}

// `child` was spawned with `detached: true`, so its pid is its group's id.
export function trackGroup(child) {
  running.add(child.pid);
  return child.pid;
}

// Waits until the only live member of the group is `pid` (or `ms` have passed).
export async function waitForGroupToHoldOnly(pgid, pid, ms) {
  const deadline = Date.now() + ms;
  const others = () => groupMembers(pgid).filter((member) => !member.startsWith(`${pid} `));
  while (others().length > 0 && Date.now() < deadline) await sleep(50);
}

// Sends SIGTERM to the group and waits until none of it is left. What is still there after
// `graceMs` is killed, and the call fails naming it.
export async function endGroup(pgid, { graceMs = 10000, what = 'the test' } = {}) {
  signalGroup(pgid, 'SIGTERM');
  const deadline = Date.now() + graceMs;
  let left = groupMembers(pgid);
  while (left.length > 0 && Date.now() < deadline) {
    await sleep(50);
    left = groupMembers(pgid);
  }
  running.delete(pgid);
  if (left.length === 0) return;
  signalGroup(pgid, 'SIGKILL');
  throw new Error(`${what} left processes running ${graceMs} ms after SIGTERM (now killed): ${left.join(', ')}`);
}

// A runner that ends early (a failed hook, an uncaught error) still takes its groups with it.
process.on('exit', () => {
  for (const pgid of running) signalGroup(pgid, 'SIGKILL');
});
