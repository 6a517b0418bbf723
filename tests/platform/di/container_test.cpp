/*
 * Exercises the container through its whole life: binding, building, looking up, injecting,
 * ticking and disposing. A typical test binds a few small types, calls Build, and then compares
 * object addresses or creation counters to see which objects exist and who shares them. The
 * counters are static, so a test that reads one depends on it having been zeroed first, either by
 * the fixture or by the test itself. Tests of failures compare parts of the message text, type
 * names with their namespace included, so renaming or moving a type here also means changing the
 * expected strings.
 */
#include "platform/di/container.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/di/container_extensions.h"
#include "support/log_capture.h"

namespace pev::di {
namespace {

struct IService {
    virtual ~IService() = default;
    virtual int Value() const = 0;
};
struct IOther {
    virtual ~IOther() = default;
};

// Interfaces names the contracts besides Service itself under which BindInterfacesAndSelfTo makes
// the object reachable; the first test looks it up by all three.
struct Service : IService, IOther {
    using Interfaces = TypeList<IService, IOther>;
    static inline int created = 0;
    Service() { ++created; }
    int Value() const override { return 7; }
};

struct Counter {
    static inline int created = 0;
    Counter() { ++created; }
};

struct Consumer {
    PEV_INJECT(Consumer, std::shared_ptr<IService> service, std::shared_ptr<Counter> counter)
        : service(std::move(service)), counter(std::move(counter)) {}
    std::shared_ptr<IService> service;
    std::shared_ptr<Counter> counter;
};

class ContainerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Static counters outlive a test; without the reset an expectation such as created == 1
        // would depend on which tests ran before.
        Service::created = 0;
        Counter::created = 0;
    }
    // Runs after every test, also one that already disposed the container itself, so Dispose has
    // to accept a second call.
    void TearDown() override { container->Dispose(); }
    std::shared_ptr<Container> container = Container::Create();
};

TEST_F(ContainerTest, BindingFormsReachTheirContracts) {
    auto given = std::make_shared<Counter>();
    container->Bind<Consumer>().AsSingle();
    container->BindInterfacesAndSelfTo<Service>().AsSingle();
    container->BindInstance(given);
    container->Build();

    auto consumer = container->Resolve<Consumer>();
    auto self = container->Resolve<Service>();
    EXPECT_EQ(consumer->service.get(), container->Resolve<IService>().get());
    // The casts move the Service pointer to the matching base part, which makes the addresses
    // comparable with what the interface lookups return.
    EXPECT_EQ(static_cast<IService*>(self.get()), consumer->service.get());
    EXPECT_EQ(static_cast<IOther*>(self.get()), container->Resolve<IOther>().get());
    EXPECT_EQ(consumer->counter, given);
    EXPECT_EQ(Service::created, 1);
}

TEST_F(ContainerTest, ToBindsAContractToAConcreteType) {
    container->Bind<IService>().To<Service>().AsSingle();
    container->Build();
    EXPECT_EQ(container->Resolve<IService>()->Value(), 7);
    // To names only what gets built; the concrete type does not become a contract of its own.
    EXPECT_FALSE(container->HasBinding<Service>());
}

TEST_F(ContainerTest, ScopesDecideHowManyObjectsExist) {
    // Single: one per concrete type, shared by every single binding of it.
    container->Bind<IService>().To<Service>().AsSingle();
    container->Bind<Service>().AsSingle();
    // Cached: one per binding, so two ids give two objects.
    container->Bind<Counter>().WithId("a").AsCached();
    container->Bind<Counter>().WithId("b").AsCached();
    // No scope: a new object per lookup.
    container->Bind<Consumer>();
    // The Consumer lookups below need this binding too: their Counter parameter carries no id, so
    // the bindings under a and b cannot supply it.
    container->Bind<Counter>();
    container->Build();

    EXPECT_EQ(container->Resolve<IService>().get(),
              static_cast<IService*>(container->Resolve<Service>().get()));
    EXPECT_EQ(Service::created, 1);
    auto a = container->ResolveId<Counter>("a");
    EXPECT_EQ(a, container->ResolveId<Counter>("a"));
    EXPECT_NE(a, container->ResolveId<Counter>("b"));
    // Both returned pointers stay alive until the comparison is done, so the second object cannot
    // reuse the first one's address and look equal.
    EXPECT_NE(container->Resolve<Consumer>(), container->Resolve<Consumer>());
    EXPECT_NE(container->Resolve<Counter>(), container->Resolve<Counter>());
}

TEST_F(ContainerTest, NonLazyBindingsAreCreatedAtBuildAfterAllInstallers) {
    // The consumer is bound before what it needs: creation waits for the build.
    container->Bind<Consumer>().AsSingle().NonLazy();
    container->Bind<Counter>().AsSingle();
    container->Bind<IService>().To<Service>().AsSingle();
    // Creating the NonLazy Consumer would have created a Service, so zero here shows that binding
    // alone constructs nothing.
    EXPECT_EQ(Service::created, 0);
    container->Build();
    EXPECT_EQ(Service::created, 1);
    EXPECT_EQ(Counter::created, 1);
}

TEST_F(ContainerTest, LazyBindingsWaitForTheirFirstLookup) {
    container->Bind<Counter>().AsSingle();
    container->Build();
    EXPECT_EQ(Counter::created, 0);
    container->Resolve<Counter>();
    // Neither result is kept, so the count can stay at 1 only because the container itself holds
    // on to the object.
    container->Resolve<Counter>();
    EXPECT_EQ(Counter::created, 1);
}

TEST_F(ContainerTest, IdsSeparateBindingsOfOneContract) {
    container->Bind<IService>().To<Service>().AsCached();
    container->Bind<IService>().WithId("Second").To<Service>().AsCached();
    container->Bind<Counter>().WithId("OnlyById").AsCached();
    container->Build();

    // A list lookup without an id leaves out the binding under Second, so the size is 1 although
    // two bindings of IService exist.
    EXPECT_EQ(container->ResolveAll<IService>().size(), 1u);
    EXPECT_NE(container->Resolve<IService>(), container->ResolveId<IService>("Second"));
    EXPECT_TRUE(container->ResolveAll<Counter>().empty());
    // The Try forms answer a miss with null, where Resolve throws a ResolveError.
    EXPECT_EQ(container->TryResolve<Counter>(), nullptr);
    EXPECT_EQ(container->TryResolveId<Counter>("Other"), nullptr);
    EXPECT_NE(container->ResolveId<Counter>("OnlyById"), nullptr);
}

struct DataModel {
    int level = 0;
};
// Creates and fills its model while being constructed, so loads counts how often that data would
// be read, and whoever asks for the model must reach this one instance.
struct DataProvider {
    static inline int loads = 0;
    DataProvider() : model(std::make_shared<DataModel>()) {
        ++loads;
        model->level = 12;  // as if read from its save file
    }
    std::shared_ptr<DataModel> Model() const { return model; }
    std::shared_ptr<DataModel> model;
};

TEST_F(ContainerTest, ModelFromItsNonLazyProviderIsTheSameObjectAndReadAtBuild) {
    DataProvider::loads = 0;
    container->Bind<DataProvider>().AsSingle().NonLazy();
    container->Bind<DataModel>().FromResolveGetter<DataProvider>(&DataProvider::Model).AsSingle();
    // The second route to the model returns a reference, so there is no shared_ptr to copy; the
    // address check below shows that it still yields the provider's object and not a new
    // DataModel.
    container->Bind<DataModel>()
        .WithId("ById")
        .FromResolveGetter<DataProvider>([](DataProvider& p) -> DataModel& { return *p.model; })
        .AsCached()
        .NonLazy();
    container->Build();
    EXPECT_EQ(DataProvider::loads, 1);

    auto model = container->Resolve<DataModel>();
    EXPECT_EQ(model, container->Resolve<DataProvider>()->Model());
    EXPECT_EQ(model.get(), container->ResolveId<DataModel>("ById").get());
    EXPECT_EQ(model->level, 12);
}

struct NeedsMissing {
    PEV_INJECT(NeedsMissing, std::shared_ptr<IOther> other) {}
};
struct Outer {
    PEV_INJECT(Outer, std::shared_ptr<NeedsMissing> inner) {}
};

TEST_F(ContainerTest, MissingBindingErrorNamesTheContractAndTheChain) {
    container->Bind<NeedsMissing>();
    container->Bind<Outer>();
    container->Build();
    try {
        container->Resolve<Outer>();
        FAIL() << "expected a resolve error";
    } catch (const ResolveError& e) {
        std::string message = e.what();
        EXPECT_NE(message.find("No binding found for 'pev::di::(anonymous namespace)::IOther'"),
                  std::string::npos)
            << message;
        // The chain runs from the requested type inward: Outer was asked for, and NeedsMissing is
        // where the lookup of IOther failed.
        EXPECT_NE(message.find("while building pev::di::(anonymous namespace)::Outer -> "
                               "pev::di::(anonymous namespace)::NeedsMissing"),
                  std::string::npos)
            << message;
    }
}

TEST_F(ContainerTest, ErrorsAtBuildAreLoggedAndTheRestIsStillCreated) {
    test::LogCapture log;
    container->Bind<NeedsMissing>().AsSingle().NonLazy();
    container->Bind<Counter>().AsSingle().NonLazy();
    // Build logs the failure and returns normally; an exception escaping here would fail the test.
    container->Build();
    EXPECT_TRUE(log.Contains("No binding found for 'pev::di::(anonymous namespace)::IOther'"));
    EXPECT_EQ(Counter::created, 1);
}

TEST_F(ContainerTest, IdMismatchIsNamedInTheError) {
    container->Bind<Counter>().WithId("GameWinRewards").AsCached();
    container->Build();
    try {
        container->Resolve<Counter>();
        FAIL();
    } catch (const ResolveError& e) {
        EXPECT_NE(std::string(e.what()).find("bound only with: \"GameWinRewards\""),
                  std::string::npos)
            << e.what();
    }
}

struct CycleB;
struct CycleA {
    PEV_INJECT(CycleA, std::shared_ptr<CycleB> b) {}
};
struct CycleB {
    PEV_INJECT(CycleB, std::shared_ptr<CycleA> a) {}
};

TEST_F(ContainerTest, CycleIsReportedWithItsChain) {
    container->Bind<CycleA>().AsSingle();
    container->Bind<CycleB>();  // no scope: a cycle is caught even without a cache
    container->Build();
    try {
        // CycleA needs CycleB, which needs the CycleA still under construction, so the chain
        // closes with the name it began with.
        container->Resolve<CycleA>();
        FAIL();
    } catch (const ResolveError& e) {
        EXPECT_NE(std::string(e.what()).find(
                      "Circular dependency: pev::di::(anonymous namespace)::CycleA -> "
                      "pev::di::(anonymous namespace)::CycleB -> "
                      "pev::di::(anonymous namespace)::CycleA"),
                  std::string::npos)
            << e.what();
    }
}

TEST_F(ContainerTest, TwoBindingsForASingleLookupAreAnError) {
    container->Bind<IService>().To<Service>().AsCached();
    container->Bind<IService>().To<Service>().AsCached();
    container->Build();
    EXPECT_THROW(container->Resolve<IService>(), ResolveError);
    EXPECT_EQ(container->ResolveAll<IService>().size(), 2u);
}

struct Popups {
    PEV_INJECT(Popups, std::shared_ptr<Counter> counter, std::string parent, int depth,
               std::string background)
        : parent(std::move(parent)), background(std::move(background)), depth(depth) {}
    std::string parent, background;
    int depth;
};

TEST_F(ContainerTest, ExtraArgumentsFillParametersByTypeInOrder) {
    container->Bind<Counter>().AsSingle();
    // Traced through the constructor: counter comes from the container, parent takes the first
    // string, depth takes 3, and background takes the next unused string.
    container->Bind<Popups>().AsSingle().WithArguments("popupParent", 3, "popupBackground");
    container->Build();
    auto popups = container->Resolve<Popups>();
    EXPECT_EQ(popups->parent, "popupParent");
    EXPECT_EQ(popups->background, "popupBackground");
    EXPECT_EQ(popups->depth, 3);

    // Popups is bound as single, but Instantiate makes another object from the arguments of this
    // call, and only counter still comes from the container.
    auto made =
        ContainerExtensions::Instantiate<Popups>(*container, std::string("p"), 1, std::string("b"));
    EXPECT_EQ(made->parent, "p");
    EXPECT_EQ(made->background, "b");
}

TEST_F(ContainerTest, UnusedOrMissingArgumentsAreErrors) {
    container->Build();
    // Counter takes no parameters, so the 5 is left over, and a left-over argument is an error
    // instead of being ignored.
    EXPECT_THROW(container->Instantiate<Counter>(5), ResolveError);
    try {
        // The one string fills parent, then depth finds neither an argument nor a binding for int,
        // which is the type the message must name.
        container->Instantiate<Popups>(std::make_shared<Counter>(), std::string("only one"));
        FAIL();
    } catch (const ResolveError& e) {
        EXPECT_NE(std::string(e.what()).find("'int'"), std::string::npos) << e.what();
    }
}

TEST_F(ContainerTest, FactoryReceivesTheInjectionContext) {
    container->Bind<Counter>().AsSingle();
    const Container* seen = nullptr;
    container->Bind<IService>()
        .WithId("Primary")
        .FromMethod([&](InjectionContext& context) {
            // The lambda captures seen by reference, so it has to run while this test body is
            // active; NonLazy makes that happen inside Build.
            seen = &context.Container();
            EXPECT_EQ(*context.Id(), "Primary");
            context.Container().Resolve<Counter>();
            return context.Container().Instantiate<Service>();
        })
        .AsCached()
        .NonLazy();
    container->Build();
    EXPECT_EQ(seen, container.get());
    EXPECT_EQ(Service::created, 1);
    EXPECT_EQ(Counter::created, 1);
}

struct Started {
    PEV_INJECT(Started, std::shared_ptr<Counter> counter) : counter(std::move(counter)) {}
    std::shared_ptr<Counter> counter;
    int starts = 0;
};

TEST_F(ContainerTest, CreationCallbackRunsOnceAfterInjection) {
    container->Bind<Counter>().AsSingle();
    container->Bind<Started>().AsSingle().NonLazy().OnInstantiated(
        [](InjectionContext& context, Started& s) {
            ASSERT_NE(s.counter, nullptr);
            EXPECT_EQ(s.counter, context.Container().Resolve<Counter>());
            ++s.starts;
        });
    container->Build();
    // Two further lookups follow the creation at build, so a callback run per lookup would bring
    // starts to 3.
    container->Resolve<Started>();
    EXPECT_EQ(container->Resolve<Started>()->starts, 1);
}

TEST_F(ContainerTest, IfNotBoundKeepsTheEarlierBinding) {
    auto first = std::make_shared<Counter>();
    container->BindInstance(first);
    // Counter is already bound, so this statement must add nothing; a second binding would make
    // the Resolve below ambiguous and throw.
    ContainerExtensions::BindIfNotBound<Counter>(*container).AsSingle();
    container->Bind<IService>().To<Service>().AsCached().NonLazy().IfNotBound();
    container->Build();
    EXPECT_EQ(container->Resolve<Counter>(), first);
    EXPECT_EQ(Service::created, 1);
}

struct Injected {
    // Lets an object that already exists receive its dependencies. IOther has no binding in the
    // test, and Optional turns that into an empty value instead of an error.
    void Construct(std::shared_ptr<Counter> c, Optional<IOther> other) {
        counter = std::move(c);
        missing = std::move(other);
        ++calls;
    }
    std::shared_ptr<Counter> counter;
    Optional<IOther> missing;
    std::shared_ptr<Counter> byId;
    int calls = 0;
    PEV_INJECT_FIELDS(Field(&Injected::byId).WithId("Named"))
};

class PrivateMembers {
  public:
    std::shared_ptr<Counter> counter;
    std::shared_ptr<IOther> other;
    int calls = 0;

  private:
    // Constructor and the field list below are private, so injection can reach them only through
    // this friend.
    friend struct pev::di::InjectAccess;
    // An ordinary method that injection calls, despite its name; a real constructor could not run
    // on an existing object.
    void Constructor(std::shared_ptr<Counter> c) {
        counter = std::move(c);
        ++calls;
    }
    PEV_INJECT_FIELDS(Field(&PrivateMembers::other).Optional())
};

TEST_F(ContainerTest, PrivateInjectionMembersAreReachedThroughTheFriend) {
    container->Bind<Counter>().AsSingle();
    container->Build();
    PrivateMembers object;
    container->Inject(object);
    EXPECT_EQ(object.calls, 1);
    EXPECT_EQ(object.counter, container->Resolve<Counter>());
    EXPECT_EQ(object.other, nullptr);
}

TEST_F(ContainerTest, QueuedObjectsAreInjectedAtBuildOrWhenFirstNeeded) {
    auto queued = std::make_shared<Injected>();
    auto boundAndQueued = std::make_shared<Injected>();
    container->Bind<Counter>().AsSingle();
    container->Bind<Counter>().WithId("Named").AsCached();
    container->QueueForInject(queued);
    container->BindInstance(boundAndQueued);
    // This object is known both as an instance and as a queue entry, and the expectations on calls
    // hold it to one injection.
    container->QueueForInject(boundAndQueued);
    // A lookup during installation already gets the bound object injected.
    EXPECT_EQ(container->Resolve<Injected>()->calls, 1);
    EXPECT_EQ(queued->calls, 0);
    container->Build();
    EXPECT_EQ(queued->calls, 1);
    EXPECT_EQ(boundAndQueued->calls, 1);
    EXPECT_EQ(queued->counter, container->Resolve<Counter>());
    EXPECT_EQ(queued->byId, container->ResolveId<Counter>("Named"));
    EXPECT_FALSE(queued->missing);

    auto late = std::make_shared<Injected>();
    // After Build there is nothing left to wait for, so queueing injects at once.
    container->QueueForInject(late);
    EXPECT_EQ(late->calls, 1);
}

struct Disposable : IDisposable {
    static inline std::vector<std::string>* order = nullptr;
    explicit Disposable(std::string name = "d") : name(std::move(name)) { ++created; }
    void Dispose() override {
        ++disposed;
        if (order) order->push_back(name);
    }
    std::string name;
    int disposed = 0;
    static inline int created = 0;
};
struct Ticker : ITickable, IDisposable {
    void Tick() override { ++ticks; }
    void Dispose() override { ++disposed; }
    int ticks = 0;
    int disposed = 0;
};
// Bound by its own type alone in the test, so the container does not learn that it is disposable.
struct OwnTypeOnly : IDisposable {
    void Dispose() override { ++disposed; }
    int disposed = 0;
};

TEST_F(ContainerTest, DisposableAndPerFrameBindingsExistFromBuild) {
    Disposable::created = 0;
    container->BindInterfacesAndSelfTo<Disposable>().AsSingle();  // lazy, resolved by nobody
    container->BindInterfacesAndSelfTo<Ticker>().AsSingle();
    container->Bind<OwnTypeOnly>().AsSingle().NonLazy();
    container->Build();
    EXPECT_EQ(Disposable::created, 1);
    EXPECT_EQ(container->TickableCount(), 1u);
    EXPECT_EQ(container->DisposableCount(), 2u);

    auto ticker = container->Resolve<Ticker>();
    container->Tick();
    container->Tick();
    EXPECT_EQ(ticker->ticks, 2);

    // These pointers have to be fetched before Dispose, since a lookup afterwards throws.
    auto disposable = container->Resolve<Disposable>();
    auto ownType = container->Resolve<OwnTypeOnly>();
    container->Dispose();
    EXPECT_EQ(disposable->disposed, 1);
    EXPECT_EQ(ticker->disposed, 1);
    EXPECT_EQ(ownType->disposed, 0);
    container->Tick();
    EXPECT_EQ(ticker->ticks, 2);
    EXPECT_THROW(container->Resolve<Ticker>(), ResolveError);
}

struct DependsOnDisposable : IDisposable {
    PEV_INJECT(DependsOnDisposable, std::shared_ptr<Disposable> first) : first(std::move(first)) {}
    void Dispose() override { Disposable::order->push_back("dependent"); }
    std::shared_ptr<Disposable> first;
};

TEST_F(ContainerTest, LaterCreatedDisposablesAreDisposedFirst) {
    std::vector<std::string> order;
    Disposable::order = &order;
    // The dependent is bound first, but building it finishes Disposable first. Disposal reverses
    // that creation order, so dependent precedes d; reversing the binding order would put d first.
    container->BindInterfacesAndSelfTo<DependsOnDisposable>().AsSingle().NonLazy();
    container->BindInterfacesAndSelfTo<Disposable>().AsSingle();
    container->Build();
    container->Dispose();
    // The vector is a local of this test, so the static pointer must not outlive it and reach
    // Disposable objects of another test.
    Disposable::order = nullptr;
    EXPECT_EQ(order, (std::vector<std::string>{"dependent", "d"}));
}

TEST_F(ContainerTest, LateBindingsAreResolvableAtOnceAndCollectedAtTheNextFlush) {
    container->Build();
    auto carrier = std::make_shared<Counter>();
    container->Bind<Counter>().WithId("Game").FromInstance(carrier).AsCached().NonLazy();
    EXPECT_EQ(container->ResolveId<Counter>("Game"), carrier);

    container->BindInterfacesAndSelfTo<Ticker>().AsSingle();
    EXPECT_EQ(container->TickableCount(), 0u);
    container->Tick();  // a frame later the per-frame object exists and runs
    EXPECT_EQ(container->TickableCount(), 1u);
    // The first Tick created the object and ticked it in the same call.
    EXPECT_EQ(container->Resolve<Ticker>()->ticks, 1);
}

TEST_F(ContainerTest, ParentChainServesLookupsAndLists) {
    container->Bind<IService>().To<Service>().AsSingle();
    container->Bind<Counter>().AsSingle();
    container->Build();
    auto child = container->CreateSubContainer();
    // The id keeps this third binding out of the list below, which has 2 entries and not 3.
    child->Bind<IService>().WithId("Local").To<Service>().AsCached();
    child->Bind<IService>().To<Service>().AsCached();
    child->Bind<Consumer>().AsSingle().NonLazy();
    child->Build();

    EXPECT_EQ(child->ParentContainers(), (std::vector<std::shared_ptr<Container>>{container}));
    EXPECT_EQ(child->Resolve<Counter>(), container->Resolve<Counter>());
    // The nearest container wins a single lookup; a list spans the chain without ids.
    EXPECT_NE(child->Resolve<IService>(), container->Resolve<IService>());
    // The list runs from the nearest container outward: the child's object, then the parent's.
    auto all = child->ResolveAll<IService>();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0], child->Resolve<IService>());
    EXPECT_EQ(all[1], container->Resolve<IService>());
    child->Dispose();
}

TEST_F(ContainerTest, BindingIntoTheParentOutlivesTheChild) {
    container->Build();
    auto child = container->CreateSubContainer();
    // A scene installer binds into the first parent container.
    child->ParentContainers().front()->BindInterfacesAndSelfTo<Ticker>().AsSingle().NonLazy();
    child->Build();  // the parent's late binding is created before the child's own bindings
    auto ticker = container->Resolve<Ticker>();
    EXPECT_EQ(child->Resolve<Ticker>(), ticker);
    child->Dispose();
    // The child only reached Ticker through its parent; disposing the child leaves the object, and
    // its place in the parent's tick list, intact.
    EXPECT_EQ(ticker->disposed, 0);
    EXPECT_EQ(container->Resolve<Ticker>(), ticker);
    container->Tick();
    EXPECT_EQ(ticker->ticks, 1);
}

struct WantsInstantiator {
    PEV_INJECT(WantsInstantiator, std::shared_ptr<IInstantiator> instantiator)
        : instantiator(std::move(instantiator)) {}
    std::shared_ptr<IInstantiator> instantiator;
};

TEST_F(ContainerTest, TheContainerIsItsOwnInstantiator) {
    container->Build();
    auto child = container->CreateSubContainer();
    child->Build();
    // Nothing binds IInstantiator, and the parent could serve as one too, but the object receives
    // the container that built it.
    EXPECT_EQ(child->Instantiate<WantsInstantiator>()->instantiator, child);
    child->Dispose();
}

struct Vector3 {
    float x, y, z;
};
struct UsesValues {
    // Constructor parameters have no place for a binding id, so WithId carries it in the parameter
    // type. Calling Get on the moved name allows the string to be moved out instead of copied.
    PEV_INJECT(UsesValues, WithId<"Bar", Vector3> position, WithId<"Name", std::string> name,
               std::vector<std::shared_ptr<IService>> services)
        : position(position.Get()), name(std::move(name).Get()), services(std::move(services)) {}
    Vector3 position;
    std::string name;
    std::vector<std::shared_ptr<IService>> services;
};

TEST_F(ContainerTest, PlainValuesByIdAndListsAsParameters) {
    container->Bind<Vector3>().WithId("Bar").FromInstance(Vector3{1, 2, 3});
    container->Bind<std::string>().WithId("Name").FromInstance(std::string("DailyReward"));
    container->BindInterfacesAndSelfTo<Service>().AsSingle();
    container->Build();
    auto made = container->Instantiate<UsesValues>();
    EXPECT_EQ(made->position.y, 2);
    EXPECT_EQ(made->name, "DailyReward");
    EXPECT_EQ(made->services.size(), 1u);
}

TEST_F(ContainerTest, FaultyBindingStatementsAreReportedAndDropped) {
    test::LogCapture log;
    // A null instance is rejected, and the interface below fails for lack of a source, which is
    // why IService ends up unbound.
    container->Bind<IService>().FromInstance(std::shared_ptr<IService>());
    container->Bind<IService>();  // an interface with no source cannot be built
    container->Bind<Counter>().FromInstance(std::make_shared<Counter>()).WithArguments(1);
    container->Build();
    EXPECT_TRUE(log.Contains(
        "FromInstance of 'pev::di::(anonymous namespace)::IService' was given no object"));
    EXPECT_TRUE(log.Contains("has no source and the container cannot construct it"));
    EXPECT_TRUE(log.Contains("WithArguments of 'pev::di::(anonymous namespace)::Counter' ignored"));
    EXPECT_FALSE(container->HasBinding<IService>());
}

}  // namespace
}  // namespace pev::di
