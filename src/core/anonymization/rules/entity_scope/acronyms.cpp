// Technical abbreviations and certification schemes, which look like the short names of companies.
#include "core/anonymization/rules/entity_scope/entity_scope.h"

namespace velmora::rules {
namespace {

// An abbreviation is a technical term when one of its nouns follows it.
struct Collocation {
  // Both fields are pieces of a regular expression, with | between the alternatives, and go into
  // the pattern unescaped. A special character in a new entry therefore acts as syntax, as the ?
  // of `keys?` does.
  TextView acronyms;
  TextView nouns;
};
// An abbreviation missing here is not taken for a technical term by its noun, and one listed here
// still needs one of its own row's nouns after it. A new noun therefore affects its own row only.
constexpr auto EN_IT_ORG_ACRONYM_TAIL_BY_CF = std::to_array<Collocation>({
    {U"mpls", U"label|path|vpn|network|core|lsr"},
    {U"ids", U"alert|mode|signature|engine|event"},
    {U"soc", U"team|analyst|center|tier|operations"},
    {U"ddos", U"attack|mitigation|protection|vector|traffic"},
    {U"mitm", U"risk|attack|proxy|defense"},
    {U"csrf", U"token|protection|attack|defense"},
    {U"cors", U"policy|origin|preflight|header|error"},
    {U"websocket", U"connection|server|client|api|protocol|handshake"},
    {U"yaml", U"config|file|document|schema|manifest"},
    {U"css", U"class|selector|stylesheet|rule|grid|flex"},
    {U"ascii", U"mode|encoding|art|table"},
    {U"tpm", U"chip|module|key|attestation|firmware"},
    {U"uefi", U"settings|boot|firmware|secure|partition"},
    {U"nas", U"device|storage|share|volume|array"},
    {U"qos", U"policy|marking|queue|traffic|class"},
    {U"dscp", U"marking|value|tag|code"},
    {U"clr", U"version|runtime|assembly|binding"},
    {U"sdk", U"download|version|integration|path|bundle"},
    {U"ide", U"plugin|extension|settings|integration"},
    {U"cli", U"tool|argument|flag|command|option"},
    {U"gui", U"layout|tool|widget|builder"},
    {U"uuid", U"v4|v1|string|generation|format"},
    {U"guid", U"string|format|generation"},
    {U"pid", U"file|process|namespace|limit"},
    {U"ptr", U"lookup|record"},
    {U"aaaa", U"query|record|lookup"},
    {U"srv", U"entry|record|lookup"},
    {U"cname", U"chain|record|lookup"},
    {U"vpc", U"peering|endpoint|subnet|flow|link"},
    {U"acl", U"rules|entry|list|line"},
    {U"ecs", U"task|service|cluster"},
    {U"gke", U"node|cluster|upgrade|pool"},
    {U"aks", U"upgrade|cluster|node|pool"},
    {U"saml", U"assertion|sso|metadata|binding"},
    {U"ocsp", U"stapling|response|responder"},
    {U"hsm", U"module|key|appliance"},
    {U"pki", U"hierarchy|infrastructure"},
    {U"csr", U"file|signing|request"},
    {U"crt", U"file|bundle"},
    {U"pfx", U"bundle|file"},
    {U"gpo", U"policy|link|object"},
    {U"ntlm", U"hash|auth|relay"},
    {U"tgt", U"renewal|ticket"},
    {U"bgp", U"session|neighbor|route|prefix|peer"},
    {U"ospf", U"area|route|neighbor|lsr"},
    {U"waf", U"rules|engine|policy|mode"},
    {U"siem", U"integration|alert|event|dashboard"},
    {U"smtp", U"relay|server|auth|tls"},
    {U"mime", U"type|encoding|multipart"},
    {U"aes", U"encryption|key|cipher|gcm"},
    {U"rsa", U"keypair|key|signature|padding"},
    {U"sha256", U"hash|digest|checksum"},
    {U"hmac", U"signature|key|digest"},
    {U"orm", U"mapping|layer|entity"},
    {U"iec", U"guideline|standard|document|spec"},
    {U"ips", U"mode|engine|signature|policy"},
    {U"stun", U"server|binding|discovery|port"},
    {U"ram|rom", U"upgrade|disk|disks?|size|slot|speed|module|stick|cache|usage|type"},
    {U"cpu|gpu", U"usage|load|driver|cores?|speed|temperature|fan|affinity|pinning|memory|vram|clock"},
    {U"dns", U"server|lookup|query|resolution|cache|record|zone|forwarder|suffix"},
    {U"dhcp", U"lease|server|scope|client|relay|option"},
    {U"tls|ssl", U"handshake|version|certificate|cipher"},
    {U"http|https", U"request|response|header|server|client|status|body|cookie"},
    {U"api", U"gateway|key|keys?|call|endpoint|request|response|token|version|rate"},
    {U"sql", U"database|query|server|injection|lite|table|schema"},
    {U"usb", U"port|drive|cable|stick|hub|device|key"},
    {U"ssd|hdd", U"failure|space|health|array|raid|upgrade|size|speed|model"},
    {U"nic", U"driver|team|bond|speed|teaming"},
    {U"mac", U"address"},
    {U"vlan", U"tagging|trunk|id|config|interface"},
    {U"wlan", U"interface|adapter|client|config|driver|ssid"},
    {U"nat", U"traversal|rule|gateway|table|device|type|pool"},
    {U"cdn", U"cache|latency|edge|node|provider|origin"},
    {U"saas|iaas|paas", U"application|provider|platform|solution|model|offering|metering"},
    {U"vpn", U"client|tunnel|server|gateway|endpoint|profile"},
    {U"router", U"reboot|reset|config|firmware|port|login|admin"},
    {U"jwt", U"token|bearer|secret|assertion|signature"},
    {U"ntp", U"sync|server|client|stratum|offset"},
    {U"snmp", U"trap|agent|walk|oid|poll"},
    {U"ssh", U"session|key|keys|tunnel|port|agent"},
    {U"ldap", U"bind|server|auth|query|directory"},
    {U"ftp", U"upload|download|server|client|site"},
    {U"rdp", U"session|client|server|host"},
    {U"erp", U"module|system|integration|data|connector"},
    {U"iot", U"sensor|device|gateway|hub|platform|security|firmware"},
});

// The abbreviation, where what follows makes it a technical term.
Text collocation_pattern() {
  // These two do not fit the table's form: tcp needs /ip directly behind it with no blank, and
  // oauth may also stand before a digit, as in OAuth 2. The (?i) at the head holds for the
  // alternatives appended below too.
  Text pattern = UR"((?i)tcp(?=/ip)|oauth(?=\s+(?:flow|token|server|client|scope|grant|\d)))";
  for (const auto& [acronyms, nouns] : EN_IT_ORG_ACRONYM_TAIL_BY_CF) {
    // The noun stands in a lookahead, so the match ends with the abbreviation itself, which
    // en_it_acronym_org_false_positive relies on. The \b demands a whole noun: API key matches,
    // API keyboard does not.
    pattern += concat(U"|(?:", acronyms, UR"()(?=\s+(?:)", nouns, UR"()\b))");
  }
  return pattern;
}
const Regex RE_IT_COLLOCATION{collocation_pattern()};
const Regex RE_ISO_STANDARDS{UR"((?i)iso\s+standards?)"};
// The blank before the end is required, so the word must stand apart from what follows, as in REST
// API.
const Regex RE_AFTER_REST{UR"((?i)\brest\s+$)"};

// CMMI, ISO9001质量管理
const Regex RE_UPPER_SHORT_TOKEN{UR"(^[A-Z]{2,6}$)"};
// ISO9001质量管理 divides into 3 capitals, 4 digits and 4 ideographs. At least 2 ideographs are
// needed, so a bare ISO9001 does not match.
const Regex RE_ORG_ACRONYM_PLUS_CN_HEAD{UR"(^[A-Z]{2,10}\d{0,4}[\u4e00-\u9fff]{2,10}$)"};
// The $ ties the trigger to the mention: only blanks may stand between 通过 and the name.
const Regex RE_CERT_ORG_LEFT_TRIGGER{
    UR"((?:通过|符合|按|依据|根据|建立|落实|开展|完成|及|和|、|推行|实施|执行|采用|应用|运用|满足)\s*$)"};
// Many of these words, such as 汽车 or 食品, also follow the names of companies, so a match here is
// only a first hint and is_certification_scheme_acronym asks for more.
const Regex RE_CERT_OR_STD_SCHEME_RIGHT_CTX{
    UR"((?:体系|认证|标准|质量|食品|软件(?:能力|成熟|质量|过程|认证|评估|标准|体系)|通信(?:行业|质量|)"
    UR"(标准|体系)?|能力|成熟度|评估|国际(?:食品|标准|认证|行业)?|行业(?:质量|标准|体系)?|汽车|铁路|)"
    UR"(航空|焊接|环境(?:认证|管理|体系|标准)|安全(?:认证|管理|体系|标准)|健康(?:认证|管理|体系|标准)|)"
    UR"(职业(?:安全|健康|认证|管理|体系)|管理(?:体系|规范)|规范|有害|物质|限值))"};

}  // namespace

bool en_it_acronym_org_false_positive(TextView text, Range range) {
  // Blanks at the edges are dropped first, because the length of the fragment is compared with the
  // end of a match below.
  const Range word = trim_range(text, range);
  const TextView frag = slice(text, word);
  // This stands before the limit of 16 characters, so wide spacing between the two words does no
  // harm.
  if (RE_ISO_STANDARDS.matches(frag)) return true;
  if (frag.empty() || length(frag) > 16) return false;
  if (casefold(frag) == U"api" && RE_AFTER_REST.found_in(left_of(text, word, 32))) return true;
  // The window starts at the word and reaches 72 characters past it, so that the lookahead can see
  // a noun outside the fragment.
  const Match term = RE_IT_COLLOCATION.match(around(text, word, 0, 72));
  // The abbreviation must be the whole fragment. For DNS in DNS server both numbers are 3 and the
  // answer is yes; for the fragment DNS server the match still ends at 3 but the length is 10, so
  // the answer is no.
  return term && term.end() == length(frag);
}

bool is_certification_scheme_acronym(const Mention& mention) {
  // Without a verb or conjunction directly to the left, a mention is never taken for a scheme,
  // whatever follows it.
  if (!RE_CERT_ORG_LEFT_TRIGGER.found_in(mention.left)) return false;
  const TextView rest = trim_left(mention.right);
  // Either the name carries its own Chinese head, or it is 2 to 6 bare capitals and a scheme word
  // begins the text after it. In 通过CMMI认证 the name CMMI is followed by 认证, which also meets the
  // last condition, tested on the name and the 10 characters after it.
  const bool scheme =
      RE_ORG_ACRONYM_PLUS_CN_HEAD.matches(mention.name) ||
      (RE_UPPER_SHORT_TOKEN.matches(mention.name) && RE_CERT_OR_STD_SCHEME_RIGHT_CTX.matches_start(rest));
  // 和BMW汽车 has all of that too.
  return scheme &&
         contains_any(concat(mention.name, after(rest, 0, 10)), {U"体系", U"认证", U"成熟度", U"限值"});
}

}  // namespace velmora::rules
