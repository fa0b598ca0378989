// The document suites' tables, for host code and tests that call them without acquiring.
#pragma once

#include "AIArtSuites.h"
#include "AIRegistrationSuites.h"

namespace khost::doc {

const AIDocumentSuite* documentSuite();
const AIDocumentViewSuite* documentViewSuite();
const AILayerSuite* layerSuite();
const AIArtSuite* artSuite();
const AIMatchingArtSuite* matchingArtSuite();
const AIHitTestSuite* hitTestSuite();
const AIPathSuite* pathSuite();
const AIPathStyleSuite* pathStyleSuite();
const AIPaintStyleSuite* paintStyleSuite();
const AIGroupSuite* groupSuite();
const AIBlendStyleSuite* blendStyleSuite();
const AITagSuite* tagSuite();
const AIUndoSuite* undoSuite();
const AITransformArtSuite* transformArtSuite();
const AIDictionarySuite* dictionarySuite();
const AIPatternSuite* patternSuite();

} // namespace khost::doc
