#pragma once

#include <cstring>
#include <source_location>
#include <string>

#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Ref.h"

// The screens' member assignment: when the scene file's name is `wanted`, the member takes the
// node as a T (keeping a counted reference, releasing the one it had, unless `counted` is false).
// A node of another kind, or none, leaves the member null with the assertion line naming `file`,
// `function` and `line`, and loading goes on. True when the name matched, whatever the node was.
template <class T>
bool bindMemberAt(const char* wanted, const char* name, engine::Node* node, T*& member,
                  const char* file, const char* function, int line, bool counted = true) {
    if (name == nullptr || std::strcmp(wanted, name) != 0) {
        return false;
    }
    T* typed = dynamic_cast<T*>(node);
    if (typed == nullptr) {
        engine::logAssertion(
            file, function, line,
            std::string("member \"") + wanted + "\" is missing or of another kind");
    }
    if (counted) {
        engine::assignRetained(member, typed);
    } else {
        member = typed;
    }
    return true;
}

// The same, the assertion line naming the caller's own file, function and line.
template <class T>
bool bindMember(const char* wanted, const char* name, engine::Node* node, T*& member,
                std::source_location where = std::source_location::current()) {
    return bindMemberAt(wanted, name, node, member, where.file_name(), where.function_name(),
                        static_cast<int>(where.line()));
}

// Drops a member's counted reference.
template <class T>
void releaseMember(T*& member) {
    engine::assignRetained(member, static_cast<T*>(nullptr));
}
