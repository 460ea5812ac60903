/*
 * Gives a control's accessible name through COM's annotation service, created at the first call
 * and shared by later ones.
 */
#include "platform/win32/accessibility.h"

#include <initguid.h>  // the interface's ids are defined here, once
#include <oleacc.h>

#include "platform/win32/system.h"

namespace dbb::platform::win32 {
namespace {

IAccPropServices* Services() {
    // Tried once: a failure stays null, so later calls skip naming instead of trying again.
    static IAccPropServices* const services = [] {
        IAccPropServices* found = nullptr;
        // CoCreateInstance fails on a thread without COM initialised.
        UseCom();
        if (FAILED(CoCreateInstance(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER,
                                    IID_IAccPropServices, reinterpret_cast<void**>(&found)))) {
            found = nullptr;
        }
        return found;
    }();
    return services;
}

}  // namespace

void NameForScreenReaders(HWND control, const std::wstring& name) {
    if (IAccPropServices* services = Services()) {
        // CHILDID_SELF names the control itself, not an element inside it.
        services->SetHwndPropStr(control, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF,
                                 PROPID_ACC_NAME, name.c_str());
    }
}

}  // namespace dbb::platform::win32
