// NSKeyedArchiver and NSKeyedUnarchiver.
//
// Real archives are binary property lists of any NSCoding object. These are JSON,
// {"archive":1,"root":…}, holding strings (JSON strings), numbers (JSON numbers), arrays (JSON
// arrays), dictionaries ({"dictionary":{…}}) and index sets ({"indexes":[…]}). Anything else to
// archive is an error and gives nil; data that is not such an archive unarchives to nil.
#pragma once

#include "appkit/NSCollections.h"

class APPKIT_API NSKeyedArchiver : public NSObject {
    NS_CLASS(NSKeyedArchiver, NSObject)

    static appkit::Ref<NSData> archivedDataWithRootObject(NSObject* root);
};

class APPKIT_API NSKeyedUnarchiver : public NSObject {
    NS_CLASS(NSKeyedUnarchiver, NSObject)

    static appkit::Ref<NSObject> unarchiveObjectWithData(NSData* data);
};
