/*
 * Maps a namespace URI to its vocabulary by comparing it with a table of prefixes, from the first
 * row to the last.
 */
#include "doc/wordml/namespaces.h"

#include <utility>

namespace velmora::wordml {
namespace {

// The first row that begins the URI holds.
constexpr std::pair<std::string_view, Ns> VOCABULARIES[] = {
    {NS_W, Ns::W},
    {NS_W_STRICT, Ns::W},
    {NS_W15, Ns::W15},
    {"http://schemas.openxmlformats.org/officeDocument/2006/math", Ns::Math},
    {"http://purl.oclc.org/ooxml/officeDocument/math", Ns::Math},
    {"http://schemas.openxmlformats.org/drawingml/2006/main", Ns::Drawing},
    {"http://purl.oclc.org/ooxml/drawingml/main", Ns::Drawing},
    {"http://schemas.openxmlformats.org/drawingml/2006/chart", Ns::Chart},
    {"http://purl.oclc.org/ooxml/drawingml/chart", Ns::Chart},
    {"http://schemas.microsoft.com/office/drawing/2014/chartex", Ns::Chart},
    {NS_MC, Ns::Compatibility},
    {NS_REL, Ns::Relationships},
    {"http://schemas.openxmlformats.org/", Ns::Standard},
    {"http://schemas.microsoft.com/", Ns::Standard},
    {"http://purl.oclc.org/ooxml/", Ns::Standard},
    {"http://purl.org/dc/", Ns::Standard},
    {"http://www.w3.org/", Ns::Standard},
    {"http://www.wps.cn/officeDocument/", Ns::Standard},
    {"urn:schemas-microsoft-com:", Ns::Standard},
};

}  // namespace

Ns vocabulary_of(std::string_view uri) {
  for (const auto& [start, vocabulary] : VOCABULARIES) {
    if (uri.starts_with(start)) return vocabulary;
  }
  // No row matches an empty URI, so it gets here and is told apart from an unknown one.
  return uri.empty() ? Ns::None : Ns::Foreign;
}

}  // namespace velmora::wordml
