// What reads as a postal address, and how far one reaches. Pure; any offsets are safe.
#pragma once

#include "base/regex.h"
#include "base/text.h"

namespace velmora::rules {

// A European street word: Road, Ave., Strasse.
extern const Regex RE_EN_STREET;
// Narratives that hold address words: 铁路公司已拟向某某公司, and 完善厂区道路及广场.
extern const Regex RE_RAILWAY_OFFER;
extern const Regex RE_SITE_IMPROVEMENT;

// Whether `left` ends with the label of an address: 住所：, 交货地点为, Address:.
bool ends_with_address_label(TextView left);
// Whether `name` is such a label and nothing more, which names no place: 户籍所在地, 注册地址.
bool is_address_field_label(TextView name);

// True when the snippet holds an address cue and is none of the narratives that merely name places.
bool snippet_looks_like_postal_address(TextView snippet);
bool has_international_postcode_signal(TextView snippet);
// 某某公司|的法务办公室: the office is a department, not a room.
bool zh_org_tail_is_corporate_department_not_address(TextView text, Offset org_end);

// `end` moved over the road, divisions, house number and building parts that follow it in the same clause
// and table cell.
Offset expand_zh_address_right(TextView text, Offset end);
// The end of `place` moved over a division suffix that it lacks: 北京|市.
Offset absorb_cn_admin_suffix_immediately_after(TextView text, Range place);

// How much of `stretch` is the sentence or label that leads up to an English name or address: "12 Notices go
// to| No. 5 Main Road". 0 when nothing in it reads as prose.
Offset end_of_en_prose(TextView stretch);
// `start` moved back over a number on the same line (88 |Baker Street), and further back to the house number
// of an English address (No. 5 Main |Road), but never across prose.
Offset expand_leading_street_number(TextView text, Offset start);
Offset expand_en_address_left(TextView text, Offset start);
// `end` moved over the postcode after a country name: China| 200241.
Offset expand_en_address_right_postal(TextView text, Offset end);

}  // namespace velmora::rules
