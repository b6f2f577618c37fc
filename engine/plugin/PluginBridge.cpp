/*
 * Holds one process-wide pointer, null until set; a later set replaces it without freeing
 * anything.
 */
#include "engine/plugin/PluginBridge.h"

namespace engine::plugin {
namespace {

void* gVirtualMachine = nullptr;

}  // namespace

void PluginBridge::setVirtualMachine(void* virtualMachine) {
    gVirtualMachine = virtualMachine;
}

void* PluginBridge::getVirtualMachine() {
    return gVirtualMachine;
}

}  // namespace engine::plugin
