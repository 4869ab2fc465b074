#pragma once

#include <platform/foundation/Async.h>
#include <platform/foundation/Object.h>
#include <platform/foundation/TypeTraits.h>

#include <memory>

namespace Quillora::Activation {

// Decides whether it can act on an activation and acts on it. The activation
// service asks CanHandle first and calls HandleAsync, with the same
// arguments, only when it said yes. User-interface thread only.
class ActivationHandler : public platform::foundation::Object {
public:
    PLATFORM_OBJECT_TYPE("Quillora.Activation.ActivationHandler", platform::foundation::Object)

    virtual bool CanHandle(platform::foundation::IInspectable const& args) = 0;
    virtual platform::foundation::IAsyncAction HandleAsync(platform::foundation::IInspectable args) = 0;

protected:
    ActivationHandler() = default;
};

// ActivationHandler<T>: accepts only arguments that are a T, and hands them on
// typed. CanHandleInternal is asked only for a T; anything else (null
// included) is refused without asking it.
template<class T>
class ActivationHandlerOf : public ActivationHandler {
public:
    static platform::foundation::Type const& StaticType()
    {
        static platform::foundation::Type const type(
            "Quillora.Activation.ActivationHandler`1[" + platform::foundation::PlatformTypeName<T>() + "]",
            &ActivationHandler::StaticType());
        return type;
    }
    platform::foundation::Type const& GetType() const override { return StaticType(); }

    bool CanHandle(platform::foundation::IInspectable const& args) override
    {
        auto const typed = std::dynamic_pointer_cast<T>(args);
        return typed && CanHandleInternal(typed);
    }

    // Completes when HandleInternalAsync's operation does, with its failure;
    // a HandleInternalAsync that throws before it returns an operation fails
    // this operation too. Arguments that are not a T arrive as null.
    platform::foundation::IAsyncAction HandleAsync(platform::foundation::IInspectable args) override
    {
        auto const self = SharedFrom(this);
        platform::foundation::IAsyncAction handling = HandleInternalAsync(std::dynamic_pointer_cast<T>(std::move(args)));
        co_await handling;
    }

protected:
    ActivationHandlerOf() = default;

    virtual platform::foundation::IAsyncAction HandleInternalAsync(std::shared_ptr<T> args) = 0;
    virtual bool CanHandleInternal(std::shared_ptr<T> const& args)
    {
        (void)args;
        return true;
    }
};

} // namespace Quillora::Activation
