// The Foundation classes of the AppKit stand-in.
#pragma once

#include "appkit/NSArchiver.h"
#include "appkit/NSCollections.h"
#include "appkit/NSFiles.h"
#include "appkit/NSNotification.h"
#include "appkit/NSString.h"
#include "appkit/NSURL.h"
#include "appkit/Runtime.h"
