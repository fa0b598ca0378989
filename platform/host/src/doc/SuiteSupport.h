// Handle resolution shared by the document suites.
//
// Every operation asks for an injected fault first, then resolves its handles on every call: a
// null, dead or foreign art handle answers 'ART?' (there is no valid art without a document), a
// document-wide call without a document 'DOC?', a null output 'PARM'.
#pragma once

#include "core/HostServices.h"
#include "core/SuiteRegistry.h"
#include "doc/DocumentControl.h"

#define KH_FAULT(operation)                                  \
    do {                                                     \
        if (AIErr fault_ = khost::injectedFault(operation)) \
            return fault_;                                   \
    } while (0)

namespace khost::doc {

// The live art of a handle in the open document.
inline AIErr resolveArt(AIArtHandle handle, Document*& doc, Art*& art)
{
    doc = current();
    art = doc ? doc->art(handle) : nullptr;
    return art ? kNoErr : kBadArtErr;
}

// As resolveArt, and 'PARM' unless the art is a path.
inline AIErr resolvePath(AIArtHandle handle, Document*& doc, Art*& art)
{
    if (AIErr e = resolveArt(handle, doc, art))
        return e;
    return art->isPath() ? kNoErr : kBadParameterErr;
}

inline AIErr needDocument(Document*& doc)
{
    doc = current();
    return doc ? kNoErr : kNoDocumentErr;
}

} // namespace khost::doc
