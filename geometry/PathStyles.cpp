// Path styles through the path-style suite.
#include "geometry/PathStyles.h"

#include "core/KelvaraSuites.h"

AIErr GetPathStyle_zlk(AIArtHandle art, AIPathStyle* style, AIBoolean* hasAdvancedFill)
{
    return sAIPathStyle->GetPathStyle(art, style, hasAdvancedFill);
}
