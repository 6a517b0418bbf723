#pragma once

#include <memory>
#include <string>
#include <tuple>
#include <utility>

#include "foundation/async/task_extensions.h"
#include "platform/di/container.h"
#include "startup/remote_data/path_data.h"

namespace pev {

// The binding idioms that take more than one statement, so that every installer still reads
// one line per binding and no installer gets an idiom subtly wrong.
struct BindingIdioms {
    // A remote-data initializer: bound as its own type only (never as IInitializeAsync, so the
    // boot check does not wait for it), single and non-lazy. Its factory runs once, when the
    // container is built: it creates the initializer with the data set's PathData (and the
    // extra arguments, if any) and starts InitializeAsync at once, forgetting the task, so the
    // data starts loading before anybody asks for it and a failed start is only logged. Chain
    // AsCached() where the installer wants one instance per binding.
    template <class T, class... A>
    static di::BindingBuilder<T, di::TypeList<T>> BindRemoteDataInitializer(
        di::Container& container, std::string persistentFileName, std::string remoteConfigKey,
        std::string resourcesFilePath, A... extraArgs) {
        auto builder = container.Bind<T>();
        builder
            .FromMethod(
                [pathData = PathData(std::move(persistentFileName), std::move(remoteConfigKey),
                                     std::move(resourcesFilePath)),
                 extras = std::make_tuple(std::move(extraArgs)...)](di::InjectionContext& context) {
                    auto initializer = std::apply(
                        [&](const auto&... extra) {
                            return context.Container().template Instantiate<T>(pathData, extra...);
                        },
                        extras);
                    StartAndForget(*initializer);
                    return initializer;
                })
            .AsSingle()
            .NonLazy();
        return builder;
    }

    // A data model from its provider: the provider (which loads or creates the model when it
    // is constructed) single and non-lazy, so the model's file is read while the container is
    // built; the model from the provider's Model, so both names reach one object. The model's
    // binding is returned single and lazy for the installer to give it an id or eagerness.
    template <class TProvider, class TModel>
    static di::BindingBuilder<TModel, di::TypeList<TModel>> BindModelFromProvider(
        di::Container& container) {
        container.Bind<TProvider>().AsSingle().NonLazy();
        auto model = container.Bind<TModel>();
        model.template FromResolveGetter<TProvider>(&TProvider::Model).AsSingle();
        return model;
    }

    // The start of an outside service as soon as it exists: a creation callback, or the last
    // step of a factory. The task is forgotten; its failure is logged and the service stays
    // uninitialised.
    template <class T>
    static void StartAndForget(T& service) {
        TaskExtensions::FireAndForget(service.InitializeAsync());
    }
};

}  // namespace pev
