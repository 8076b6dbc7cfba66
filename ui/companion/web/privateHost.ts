// Whether a host names this machine or a private network. The page-fetch
// tool must only reach public web pages; names are not resolved, so the test
// is on the host text as the URL standard normalises it.

function dottedIPv4(host: string): number[] | undefined {
  if (!/^\d{1,3}(?:\.\d{1,3}){3}$/.test(host)) return undefined;
  return host.split(".").map((part) => parseInt(part, 10));
}

function isPrivateIPv4([a, b]: number[]): boolean {
  if (a === undefined || b === undefined) return false;
  return (
    a === 0 || // "this network", 0.0.0.0 reaches the local machine
    a === 10 ||
    a === 127 ||
    (a === 100 && b >= 64 && b <= 127) || // shared address space of carrier NAT
    (a === 169 && b === 254) ||
    (a === 172 && b >= 16 && b <= 31) ||
    (a === 192 && b === 168)
  );
}

/** The eight 16-bit groups of an IPv6 address, or undefined when the text is not one. */
export function ipv6Groups(text: string): number[] | undefined {
  let host = text;
  const tail: number[] = [];
  const lastColon = host.lastIndexOf(":");
  if (lastColon < 0) return undefined;
  const last = host.slice(lastColon + 1);
  if (last.includes(".")) {
    // The last 32 bits may be written as a dotted IPv4 address.
    const v4 = dottedIPv4(last);
    if (!v4 || v4.some((part) => part > 255)) return undefined;
    const [a = 0, b = 0, c = 0, d = 0] = v4;
    tail.push((a << 8) | b, (c << 8) | d);
    host = host.slice(0, lastColon + 1);
    if (!host.endsWith("::")) host = host.slice(0, -1);
  }
  const halves = host.split("::");
  if (halves.length > 2) return undefined;
  const parse = (part: string) => (part === "" ? [] : part.split(":"));
  const head = parse(halves[0] ?? "");
  const rest = halves.length === 2 ? parse(halves[1] ?? "") : [];
  if ([...head, ...rest].some((group) => !/^[0-9a-f]{1,4}$/i.test(group))) return undefined;
  const given = head.length + rest.length + tail.length;
  if (halves.length === 1 ? given !== 8 : given > 7) return undefined;
  const zeros = new Array<number>(8 - given).fill(0);
  return [...head.map((g) => parseInt(g, 16)), ...zeros, ...rest.map((g) => parseInt(g, 16)), ...tail];
}

function isPrivateIPv6(groups: number[]): boolean {
  const [first = 0] = groups;
  // The unspecified address, loopback and the IPv4-compatible form all have
  // 96 leading zero bits; none of them is a public web server.
  if (groups.slice(0, 6).every((group) => group === 0)) return true;
  // An IPv4-mapped address reaches the IPv4 host it embeds, private or not.
  if (groups.slice(0, 5).every((group) => group === 0) && groups[5] === 0xffff) return true;
  return (first & 0xfe00) === 0xfc00 || (first & 0xffc0) === 0xfe80; // unique-local, link-local
}

export function isPrivateHost(hostName: string): boolean {
  let host = hostName.trim().toLowerCase();
  if (host.startsWith("[") && host.endsWith("]")) host = host.slice(1, -1);
  // A trailing dot makes the same name absolute ("localhost." is localhost).
  if (host.endsWith(".")) return true;
  if (host === "localhost" || host.endsWith(".localhost") || host.endsWith(".local")) return true;
  const v4 = dottedIPv4(host);
  if (v4) return isPrivateIPv4(v4);
  if (host.includes(":")) {
    const groups = ipv6Groups(host);
    return groups !== undefined && isPrivateIPv6(groups);
  }
  return false;
}
