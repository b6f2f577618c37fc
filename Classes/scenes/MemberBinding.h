#pragma once

#include <cstring>
#include <source_location>
#include <string>

#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Ref.h"

// The screens' member assignment: when the scene file's name is `wanted`, the member takes the
// node as a T (keeping a counted reference, releasing the one it had). A node of another kind, or
// none, leaves the member null with the assertion line of the caller's file, function and line,
// and loading goes on. True when the name matched, whatever the node was.
template <class T>
bool bindMember(const char* wanted, const char* name, engine::Node* node, T*& member,
                std::source_location where = std::source_location::current()) {
    if (name == nullptr || std::strcmp(wanted, name) != 0) {
        return false;
    }
    T* typed = dynamic_cast<T*>(node);
    if (typed == nullptr) {
        engine::logAssertion(
            where.file_name(), where.function_name(), static_cast<int>(where.line()),
            std::string("member \"") + wanted + "\" is missing or of another kind");
    }
    engine::assignRetained(member, typed);
    return true;
}

// Drops a member's counted reference.
template <class T>
void releaseMember(T*& member) {
    engine::assignRetained(member, static_cast<T*>(nullptr));
}
