#pragma once

namespace engine::plugin {

// Receives the platform runtime's virtual-machine handle, which platform plugins need to reach
// their native side. Desktop has no such runtime: the handle is only kept, never used.
class PluginBridge {
  public:
    static void setVirtualMachine(void* virtualMachine);
    static void* getVirtualMachine();
};

}  // namespace engine::plugin
