#include "platform/physics/world_data.h"

#include <algorithm>
#include <cmath>
#include <variant>

#include <LinearMath/btConvexHullComputer.h>

#include "platform/engine/debug.h"

namespace pev::physics::detail {

namespace {

// Shapes thinner than this make the solver and the casts unreliable.
constexpr btScalar kMinExtent = 1e-3f;
// Hulls are rounded outward by their margin; a small one keeps items close to their mesh.
constexpr btScalar kHullMargin = 0.02f;
constexpr btScalar kWakeMargin = 0.05f;
// A body rests when its contacts carry at least this share of its weight.
constexpr btScalar kCarriedShare = 0.5f;

// Gives a positive, finite length of at least kMinExtent: -2 becomes 2, while 0.0004, infinity and
// NaN all become 0.001.
btScalar SafeExtent(float value) {
    float v = std::fabs(value);
    return std::isfinite(v) && v >= kMinExtent ? v : kMinExtent;
}

btVector3 AbsScale(const Vector3& s) {
    return {SafeExtent(s.x), SafeExtent(s.y), SafeExtent(s.z)};
}

// The w part is not looked at: with x, y and z near zero a unit quaternion has w near 1 or -1, and
// both mean no rotation.
bool IsIdentity(const Quaternion& q) {
    return std::fabs(q.x) < 1e-6f && std::fabs(q.y) < 1e-6f && std::fabs(q.z) < 1e-6f;
}

// Drag in the game's sense (v *= 1 - drag * dt per step) as the damping factor Bullet
// applies (v *= (1 - damping)^dt), so both give the same slowdown per step.
btScalar DampingFor(float drag, float step) {
    // Written as negated comparisons so that NaN also ends up here and gives no damping.
    if (!(drag > 0.0f) || !(step > 0.0f)) return 0;
    float keep = 1.0f - drag * step;
    // Drag that would take the whole velocity within one step, such as 50 at a step of 0.02,
    // becomes full damping; pow() must not get a negative base.
    if (keep <= 0.0f) return 1;
    // With drag 2 and step 0.02, keep is 0.96 and the damping is 1 - 0.96^50, about 0.87. Bullet
    // then multiplies by 0.13^0.02 per step, which is 0.96 again.
    return 1.0f - std::pow(keep, 1.0f / step);
}

// The rolling friction of the world being stepped (contacts are made inside its step).
btScalar gRollingFriction = 0;

// Boxes are known to be flat; a hull may be a round mesh.
bool Rolls(const ColliderData* collider) {
    // An unknown collider does not count as rolling, so null is accepted.
    return collider && !std::holds_alternative<BoxShape>(collider->shape);
}

// Bullet calls this for a new contact point when at least one of the objects carries
// CF_CUSTOM_MATERIAL_CALLBACK. It overwrites the friction and restitution Bullet had combined with
// values from the two colliders' materials.
bool OnContactAdded(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                    const btCollisionObjectWrapper* w1, int, int index1) {
    // A negative index means the contact names no child, so the wrapper's own index is used. For a
    // body with a single plain shape the index does not matter, as ColliderAt() then returns the
    // first child.
    const ColliderData* c0 =
        ColliderOf(w0->getCollisionObject(), index0 >= 0 ? index0 : w0->m_index);
    const ColliderData* c1 =
        ColliderOf(w1->getCollisionObject(), index1 >= 0 ? index1 : w1->m_index);
    // A side without a collider record takes part with the default material.
    const MaterialProperties& m0 = c0 ? c0->Material() : MaterialProperties::Default();
    const MaterialProperties& m1 = c1 ? c1->Material() : MaterialProperties::Default();
    // Bullet's solver has one friction coefficient; sliding friction is the one that
    // shapes how a pile spreads and how the mix stirs it.
    cp.m_combinedFriction = MaterialProperties::Combine(m0.dynamicFriction, m0.frictionCombine,
                                                        m1.dynamicFriction, m1.frictionCombine);
    cp.m_combinedRestitution = MaterialProperties::Combine(m0.bounciness, m0.bounceCombine,
                                                           m1.bounciness, m1.bounceCombine);
    // Only what can roll resists rolling: on two boxes Bullet's rolling friction row acts at
    // one point of the manifold, and its torque made resting stacks of boxes creep.
    cp.m_combinedRollingFriction = Rolls(c0) || Rolls(c1) ? gRollingFriction : 0;
    return true;
}

// Removes a record in constant time by moving the last one into its place. Erasing index 1 of 4
// moves record 3 to slot 1, sets its index to 1 and drops the tail, so list order is not kept. The
// vector may hold the last reference, so callers keep their own shared_ptr for as long as they use
// the record.
template <class T>
void EraseRecord(std::vector<std::shared_ptr<T>>& records, T& record) {
    std::size_t i = record.index;
    // A stale index must not remove someone else's record, so the slot has to hold this very
    // record.
    if (i >= records.size() || records[i].get() != &record) return;
    if (i + 1 != records.size()) {
        records[i] = std::move(records.back());
        records[i]->index = i;
    }
    records.pop_back();
}

// Wakes the dynamic bodies whose broadphase boxes meet the tested box; static and kinematic ones
// are passed over.
struct WakeCallback : btBroadphaseAabbCallback {
    bool process(const btBroadphaseProxy* proxy) override {
        auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (auto* rb = btRigidBody::upcast(object); rb && !rb->isStaticOrKinematicObject())
            rb->activate(true);
        return true;
    }
};

}  // namespace

ColliderData* ColliderOf(const btCollisionObject* object, int childIndex) {
    if (!object) return nullptr;
    // The tag must be checked before the cast, since the user pointer is untyped and leads to a
    // BodyData or a ColliderData depending on it. Objects with another tag have no collider.
    switch (object->getUserIndex()) {
        case kBodyObject:
            return static_cast<const BodyData*>(object->getUserPointer())->ColliderAt(childIndex);
        case kStaticColliderObject:
            return static_cast<ColliderData*>(object->getUserPointer());
        default:
            return nullptr;
    }
}

// ---- colliders ----

btTransform ColliderData::WorldFrame() const {
    // Position and rotation are relative to the body's object frame while attached, and in world
    // space otherwise. Code that changes `body` therefore has to convert them too.
    btTransform local = ToBt(position, rotation);
    return body ? body->ObjectPose() * local : local;
}

// Must run before BuildShape(), which reads hullPoints. The points stay unscaled, so a new scale
// needs just BuildShape(). For other shape kinds, or without a usable point, the list is left
// empty.
void ColliderData::BuildHull() {
    hullPoints.clear();
    const auto* hull = std::get_if<ConvexHullShape>(&shape);
    if (!hull) return;
    std::vector<btVector3> points;
    points.reserve(hull->points.size());
    for (const Vector3& p : hull->points) {
        if (std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z))
            points.push_back(ToBt(p));
    }
    if (points.size() != hull->points.size()) {
        engine::Debug::LogWarningFormat(
            "Convex collider: {} points that are not finite were dropped",
            hull->points.size() - points.size());
    }
    if (points.empty()) {
        engine::Debug::LogError("Convex collider has no points; a unit box stands in for it");
        return;
    }
    btConvexHullComputer computer;
    computer.compute(&points[0].x(), sizeof(btVector3), static_cast<int>(points.size()), 0, 0);
    if (computer.vertices.size() > 0) {
        hullPoints.assign(&computer.vertices[0], &computer.vertices[0] + computer.vertices.size());
    } else {
        hullPoints = std::move(points);  // degenerate input (a point or a line)
    }
}

// Sets btShape, centroid and volume together, as Rebuild() relies on all three matching. Assigning
// btShape frees the old shape, so a body or static object still pointing at it must get the new
// one before Bullet reads it again.
void ColliderData::BuildShape() {
    btVector3 s = AbsScale(scale);
    auto scaledCentre = [&](const Vector3& c) { return ToBt(c) * s; };
    if (const auto* box = std::get_if<BoxShape>(&shape)) {
        // The product is clamped again because a thin size times a small scale can fall below the
        // minimum. Size 2 at scale 1.5 gives a half extent of 1.5.
        btVector3 half(SafeExtent(box->size.x * s.x()) * 0.5f,
                       SafeExtent(box->size.y * s.y()) * 0.5f,
                       SafeExtent(box->size.z * s.z()) * 0.5f);
        btShape = std::make_unique<btBoxShape>(half);
        centroid = scaledCentre(box->center);
        volume = 8 * half.x() * half.y() * half.z();
    } else if (const auto* sphere = std::get_if<SphereShape>(&shape)) {
        // A ball can't be stretched, so the largest scale counts: radius 0.5 at scale (1, 3, 2)
        // becomes 1.5.
        btScalar r = SafeExtent(sphere->radius * std::max({s.x(), s.y(), s.z()}));
        btShape = std::make_unique<btSphereShape>(r);
        centroid = scaledCentre(sphere->center);
        volume = 4.18879f * r * r * r;
    } else if (const auto* capsule = std::get_if<CapsuleShape>(&shape)) {
        int axis = capsule->direction;
        if (axis < 0 || axis > 2) {
            engine::Debug::LogWarningFormat(
                "Capsule collider direction {} is not 0, 1 or 2; using 1 (y)", axis);
            axis = 1;
        }
        btScalar along = s[axis];
        // The radius follows the larger scale of the two axes across the capsule; the modulo picks
        // them, for axis 2 these are 0 and 1.
        btScalar across = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
        btScalar r = SafeExtent(capsule->radius * across);
        // Height covers the caps, while Bullet wants the length between the cap centres. Radius
        // 0.5 and height 2 give a cylinder of 1; height 0.6 is raised to 1, leaving a cylinder of
        // 0, in effect a ball.
        btScalar h = std::max(SafeExtent(capsule->height * along), 2 * r);
        btScalar cylinder = h - 2 * r;
        if (axis == 0)
            btShape = std::make_unique<btCapsuleShapeX>(r, cylinder);
        else if (axis == 1)
            btShape = std::make_unique<btCapsuleShape>(r, cylinder);
        else
            btShape = std::make_unique<btCapsuleShapeZ>(r, cylinder);
        centroid = scaledCentre(capsule->center);
        volume = 3.14159265f * r * r * cylinder + 4.18879f * r * r * r;
    } else if (!hullPoints.empty()) {
        // Starts with an inverted box so that the first point sets both corners.
        btVector3 lo(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT), hi = -lo;
        for (const btVector3& p : hullPoints) {
            lo.setMin(p * s);
            hi.setMax(p * s);
        }
        // The middle of the bounding box serves as the centre, not the mean of the vertices, so a
        // densely meshed side does not pull it over.
        centroid = (lo + hi) * 0.5f;
        auto hull = std::make_unique<btConvexHullShape>();
        // Points are shifted to lie around the centroid, as the other shapes do. Passing false
        // puts off the bounds update, which is done once after the loop.
        for (const btVector3& p : hullPoints) hull->addPoint(p * s - centroid, false);
        hull->recalcLocalAabb();
        hull->setMargin(kHullMargin);
        btVector3 extent = hi - lo;
        // The hull's box is a fair weight for sharing a body's mass between colliders.
        volume = std::max(extent.x(), kMinExtent) * std::max(extent.y(), kMinExtent) *
                 std::max(extent.z(), kMinExtent);
        btShape = std::move(hull);
    } else {
        // Reached when the hull has no points: a unit box at the collider's origin, scaled like
        // the rest.
        btShape = std::make_unique<btBoxShape>(s * 0.5f);
        centroid = btVector3(0, 0, 0);
        volume = s.x() * s.y() * s.z();
    }
}

// ---- bodies ----

ColliderData* BodyData::ColliderAt(int childIndex) const {
    // Null when no enabled collider is left. Child indexes are meaningful just for a compound;
    // otherwise, or when the index is out of range, the first child answers.
    if (children.empty()) return nullptr;
    if (compound && childIndex >= 0 && childIndex < static_cast<int>(children.size()))
        return children[childIndex];
    return children.front();
}

// Steps back from the centre of mass to the object's origin: with com (0, 1, 0), no rotation and
// the Bullet body at y = 5, the object is at y = 4.
btTransform BodyData::ObjectPose() const {
    const btTransform& t = rb->getWorldTransform();
    return btTransform(t.getRotation(), t.getOrigin() - t.getBasis() * com);
}

void BodyData::SetObjectPose(const btTransform& pose, bool teleport) {
    btTransform t(pose.getRotation(), pose.getOrigin() + pose.getBasis() * com);
    rb->setWorldTransform(t);
    // Bullet works out a kinematic body's velocity from the gap between its interpolation pose and
    // its world pose. Closing the gap makes this a jump; leaving it lets the body push what it
    // meets.
    if (teleport) rb->setInterpolationWorldTransform(t);
    if (inWorld) {
        // The world does not refresh the boxes of inactive objects by itself, so a moved sleeper
        // would still be found at its old place.
        world->world->updateSingleAabb(rb.get());
        if (kinematic) {
            rb->forceActivationState(ACTIVE_TAG);
            idleSteps = 0;
        } else {
            rb->activate(true);
        }
    }
}

void BodyData::Rebuild() {
    // Must be read before com changes below, since the object's origin is worked out from the old
    // centre of mass.
    btTransform pose = ObjectPose();
    btVector3 linear = rb->getLinearVelocity();
    btVector3 angular = rb->getAngularVelocity();
    // Bullet takes the filter group and mask when a body is added, so it is taken out here and
    // added again at the end.
    if (inWorld) world->RemoveBody(*this);

    children.clear();
    // Disabled colliders stay attached but add no shape, mass or layer.
    for (ColliderData* c : colliders) {
        if (c->enabled) children.push_back(c);
    }

    std::unique_ptr<btCompoundShape> newCompound;
    btCollisionShape* shape = &world->emptyShape;
    if (children.empty()) {
        com = btVector3(0, 0, 0);
        inertia = btVector3(1, 1, 1) * (mass / 6.0f);  // a unit cube's
    } else {
        btScalar total = 0;
        btVector3 weighted(0, 0, 0);
        std::vector<btVector3> centres;
        for (ColliderData* c : children) {
            btVector3 p = ToBt(c->position) + quatRotate(ToBt(c->rotation), c->centroid);
            centres.push_back(p);
            weighted += p * c->volume;
            total += c->volume;
        }
        // The mean of the centres weighted by volume, as if density were uniform: volume 1 at x =
        // 0 and volume 3 at x = 4 give x = 3.
        com = weighted / total;
        // One unrotated collider needs no compound: its shape is already centred on its centroid,
        // which is now the centre of mass. A rotated one needs the compound to hold its rotation.
        if (children.size() == 1 && IsIdentity(children[0]->rotation)) {
            shape = children[0]->btShape.get();
            shape->calculateLocalInertia(mass, inertia);
        } else {
            newCompound =
                std::make_unique<btCompoundShape>(true, static_cast<int>(children.size()));
            inertia = btVector3(0, 0, 0);
            for (std::size_t i = 0; i < children.size(); ++i) {
                ColliderData* c = children[i];
                btVector3 d = centres[i] - com;
                btQuaternion q = ToBt(c->rotation);
                newCompound->addChildShape(btTransform(q, d), c->btShape.get());
                // Each child's own inertia turned into the body frame (diagonal kept), moved
                // to the centre of mass by the parallel-axis rule.
                btScalar m = mass * c->volume / total;
                // The inertia of the child about its own centre, for its share of the mass by
                // volume.
                btVector3 own;
                c->btShape->calculateLocalInertia(m, own);
                btMatrix3x3 r(q);
                for (int k = 0; k < 3; ++k) {
                    btScalar turned = r[k][0] * r[k][0] * own.x() + r[k][1] * r[k][1] * own.y() +
                                      r[k][2] * r[k][2] * own.z();
                    // A child of mass 2 at offset (3, 0, 0) adds nothing for the shift about x,
                    // and 2 * 9 = 18 about y and z.
                    inertia[k] += turned + m * (d.length2() - d[k] * d[k]);
                }
            }
            shape = newCompound.get();
        }
    }
    // The body must let go of the old compound before the next line frees it.
    rb->setCollisionShape(shape);
    compound = std::move(newCompound);
    // Goes through the new com, so the object stays in place while the Bullet body moves to the
    // new centre of mass. The body is out of the world here, so this wakes nothing.
    SetObjectPose(pose, true);

    ApplyMass();
    ApplyGravity();
    ApplyConstraints();
    ApplyDamping();
    if (children.empty()) {
        // A threshold of 0 turns continuous collision off, as there is no shape to sweep.
        rb->setCcdMotionThreshold(0);
    } else {
        // Fast items (a toss, a kick) sweep a sphere instead of tunnelling through walls.
        btVector3 lo, hi;
        shape->getAabb(btTransform::getIdentity(), lo, hi);
        btVector3 half = (hi - lo) * 0.5f;
        btScalar smallest = std::min({half.x(), half.y(), half.z()});
        // Sweeping starts once a step moves the body further than its smallest half extent. For a
        // box of 0.2 x 0.4 x 0.6 that is 0.1, with a sphere of radius 0.05.
        rb->setCcdMotionThreshold(smallest);
        rb->setCcdSweptSphereRadius(smallest * 0.5f);
    }

    world->AddBody(*this);
    // A kinematic body gets its velocity from its moves, so an old one is cleared. A dynamic body
    // gets back what it had, less the frozen axes.
    if (kinematic) {
        rb->setLinearVelocity(btVector3(0, 0, 0));
        rb->setAngularVelocity(btVector3(0, 0, 0));
    } else {
        rb->setLinearVelocity(linear * rb->getLinearFactor());
        rb->setAngularVelocity(angular * rb->getAngularFactor());
    }
}

void BodyData::ApplyMass() {
    // Read before setMassProps(), which marks a body of mass 0 as static; writing these flags back
    // afterwards keeps that mark off a kinematic body.
    int flags = rb->getCollisionFlags();
    if (kinematic) {
        rb->setMassProps(0, btVector3(0, 0, 0));
        rb->setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
    } else {
        // Here the mass comes last, because setting a non-zero mass also clears Bullet's static
        // flag.
        rb->setCollisionFlags(flags & ~btCollisionObject::CF_KINEMATIC_OBJECT);
        rb->setMassProps(mass, inertia);
    }
    rb->updateInertiaTensor();
}

void BodyData::ApplyGravity() {
    // The flag is needed besides the zero gravity: addRigidBody() gives the world's gravity to a
    // dynamic body that lacks it.
    int flags = rb->getFlags();
    if (useGravity) {
        rb->setFlags(flags & ~BT_DISABLE_WORLD_GRAVITY);
        rb->setGravity(world->world->getGravity());
    } else {
        rb->setFlags(flags | BT_DISABLE_WORLD_GRAVITY);
        rb->setGravity(btVector3(0, 0, 0));
    }
}

// The damping depends on the step length, so this must run again for a body when dampingStep
// changes.
void BodyData::ApplyDamping() {
    float step = world->dampingStep > 0 ? world->dampingStep : world->settings.fixedDeltaTime;
    rb->setDamping(DampingFor(drag, step), DampingFor(angularDrag, step));
}

void BodyData::ApplyConstraints() {
    auto free = [&](RigidbodyConstraints flag) {
        return HasFlag(constraints, flag) ? btScalar(0) : btScalar(1);
    };
    btVector3 linear(free(RigidbodyConstraints::FreezePositionX),
                     free(RigidbodyConstraints::FreezePositionY),
                     free(RigidbodyConstraints::FreezePositionZ));
    btVector3 angular(free(RigidbodyConstraints::FreezeRotationX),
                      free(RigidbodyConstraints::FreezeRotationY),
                      free(RigidbodyConstraints::FreezeRotationZ));
    rb->setLinearFactor(linear);
    rb->setAngularFactor(angular);
    // The factors hold back new impulses but not motion already under way, so a body would keep
    // drifting along an axis frozen in mid-flight without this.
    rb->setLinearVelocity(rb->getLinearVelocity() * linear);
    rb->setAngularVelocity(rb->getAngularVelocity() * angular);
}

// ---- world ----

WorldData::WorldData(const PhysicsSettings& s) : settings(s) {
    if (!(settings.fixedDeltaTime > 0.0f) || !std::isfinite(settings.fixedDeltaTime)) {
        engine::Debug::LogErrorFormat("Physics fixed step {} is not a positive time; using 0.02 s",
                                      settings.fixedDeltaTime);
        settings.fixedDeltaTime = 0.02f;
    }
    settings.solverIterations = std::max(1, settings.solverIterations);
    if (!(settings.sleepTime > 0.0f) || !std::isfinite(settings.sleepTime)) {
        engine::Debug::LogErrorFormat("Physics sleep time {} is not a positive time; using {} s",
                                      settings.sleepTime, PhysicsSettings{}.sleepTime);
        settings.sleepTime = PhysicsSettings{}.sleepTime;
    }
    if (!(settings.rollingFriction >= 0.0f) || !std::isfinite(settings.rollingFriction)) {
        engine::Debug::LogErrorFormat("Physics rolling friction {} is not a length >= 0; using 0",
                                      settings.rollingFriction);
        settings.rollingFriction = 0.0f;
    }
    if (!(settings.splitPenetrationDepth >= 0.0f) ||
        !std::isfinite(settings.splitPenetrationDepth)) {
        engine::Debug::LogErrorFormat(
            "Physics split penetration depth {} is not a length >= 0; using {}",
            settings.splitPenetrationDepth, PhysicsSettings{}.splitPenetrationDepth);
        settings.splitPenetrationDepth = PhysicsSettings{}.splitPenetrationDepth;
    }
    configuration = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher = std::make_unique<btCollisionDispatcher>(configuration.get());
    // The general convex test (GJK) for a ball against a box costs several times the closed
    // form; an awake pile of 300 balls, boxes and capsules steps 6-10 % faster with it.
    boxSphere.m_swapped = true;
    dispatcher->registerCollisionCreateFunc(SPHERE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE,
                                            &sphereBox);
    dispatcher->registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, SPHERE_SHAPE_PROXYTYPE,
                                            &boxSphere);
    broadphase = std::make_unique<btDbvtBroadphase>();
    solver = std::make_unique<btSequentialImpulseConstraintSolver>();
    world = std::make_unique<btDiscreteDynamicsWorld>(dispatcher.get(), broadphase.get(),
                                                      solver.get(), configuration.get());
    world->setGravity(ToBt(settings.gravity));
    // Sleeping bodies and static colliders keep their boxes until something moves them,
    // which is what makes a settled pile cheap.
    world->setForceUpdateAllAabbs(false);
    btContactSolverInfo& info = world->getSolverInfo();
    info.m_numIterations = settings.solverIterations;
    info.m_restitutionVelocityThreshold = std::max(0.0f, settings.bounceThreshold);
    info.m_splitImpulse = true;
    info.m_splitImpulsePenetrationThreshold = -settings.splitPenetrationDepth;
    // Friction along both directions across each contact, not only along its current slip:
    // with one, a resting pile kept creeping sideways and sinking while awake.
    info.m_solverMode |= SOLVER_USE_2_FRICTION_DIRECTIONS;
    // Both directions taken from the contact's normal, not from its slip of the moment: a
    // resting contact then keeps its directions from step to step, so the friction carried
    // over from the last step pushes the way it did then. With the slip's direction, which
    // turns at random while an item barely moves, an awake pile kept creeping, and items
    // fell asleep mid-creep and dropped once woken.
    info.m_solverMode |= SOLVER_DISABLE_VELOCITY_DEPENDENT_FRICTION_DIRECTION;
    layerMasks.fill(kAllLayers);
    dampingStep = settings.fixedDeltaTime;
    // Materials are combined per contact by the colliders' own rules.
    gContactAddedCallback = &OnContactAdded;
}

void WorldData::StepSimulation(float step) {
    gDeactivationTime = settings.sleepTime;
    gRollingFriction = settings.rollingFriction;
    world->stepSimulation(step, 0, step);
    HoldUnrested(step);
}

void WorldData::HoldUnrested(float step) {
    auto wantsSleep = [](const std::shared_ptr<BodyData>& b) {
        return b->inWorld && !b->kinematic && b->rb->getActivationState() == WANTS_DEACTIVATION;
    };
    // Most steps nothing is about to sleep (a pile moving, or one asleep): no contact pass.
    if (std::none_of(bodies.begin(), bodies.end(), wantsSleep)) return;
    const btVector3 gravity = world->getGravity();
    const btScalar g = gravity.length();
    const btVector3 up = g > 0 ? -gravity / g : btVector3(0, 1, 0);
    for (auto& b : bodies) b->support = 0;
    // What each contact pushed on its bodies in this step, along up: the normal impulse and
    // both friction impulses (an item wedged between two others is carried by friction).
    const int manifolds = dispatcher->getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* m = dispatcher->getManifoldByIndexInternal(i);
        btScalar lift = 0;  // on body 0; body 1 gets the opposite
        for (int k = 0; k < m->getNumContacts(); ++k) {
            const btManifoldPoint& p = m->getContactPoint(k);
            const btVector3 impulse = p.m_normalWorldOnB * p.m_appliedImpulse +
                                      p.m_lateralFrictionDir1 * p.m_appliedImpulseLateral1 +
                                      p.m_lateralFrictionDir2 * p.m_appliedImpulseLateral2;
            lift += impulse.dot(up);
        }
        if (lift == 0) continue;
        if (m->getBody0()->getUserIndex() == kBodyObject)
            static_cast<BodyData*>(m->getBody0()->getUserPointer())->support += lift;
        if (m->getBody1()->getUserIndex() == kBodyObject)
            static_cast<BodyData*>(m->getBody1()->getUserPointer())->support -= lift;
    }
    for (auto& b : bodies) {
        if (!wantsSleep(b)) continue;
        btRigidBody& rb = *b->rb;
        // The body's own pull down this step: none without gravity or with its fall frozen.
        const btScalar pull = -(rb.getGravity() * rb.getLinearFactor()).dot(up) * b->mass * step;
        // Slow but not carried (the top of a bounce, a slow fall, a tip over an edge): the
        // body, and with it its group, stays awake. Its slow time keeps counting, so it sleeps
        // in the first step it is carried.
        if (pull > 0 && b->support < kCarriedShare * pull) rb.setActivationState(ACTIVE_TAG);
    }
}

// Objects leave the Bullet world before their records are freed, since the world keeps raw
// pointers to them and goes through these when it is destroyed.
WorldData::~WorldData() {
    for (auto& b : bodies) {
        if (b->inWorld) world->removeRigidBody(b->rb.get());
        b->inWorld = false;
    }
    for (auto& c : colliders) {
        if (c->inWorld) world->removeCollisionObject(c->object.get());
        c->inWorld = false;
    }
    bodies.clear();
    colliders.clear();
}

// Joins the rows of the given layers, so an object on several layers may meet whatever one of them
// may meet.
std::uint32_t WorldData::MaskOfLayers(std::uint32_t layers) const {
    std::uint32_t mask = 0;
    for (int i = 0; i < kLayerCount; ++i) {
        if (layers & LayerBit(i)) mask |= layerMasks[i];
    }
    return mask;
}

void WorldData::AddBody(BodyData& b) {
    // Bullet filters a body as a whole, so it carries the layers of all its enabled colliders.
    // With none, group and mask are both 0 and it touches nothing.
    std::uint32_t group = 0;
    for (ColliderData* c : b.children) group |= LayerBit(c->layer);
    std::uint32_t mask = MaskOfLayers(group);
    world->addRigidBody(b.rb.get(), static_cast<int>(group), static_cast<int>(mask));
    b.inWorld = true;
    if (b.kinematic) {
        // Bullet files a kinematic body as static and asleep; it must be awake to move.
        b.rb->forceActivationState(ACTIVE_TAG);
        b.idleSteps = 0;
    } else {
        b.rb->activate(true);
    }
}

void WorldData::RemoveBody(BodyData& b) {
    if (!b.inWorld) return;
    world->removeRigidBody(b.rb.get());
    b.inWorld = false;
}

void WorldData::AddStatic(ColliderData& c) {
    // Makes repeated calls harmless and lets callers pass a disabled collider without checking.
    if (c.inWorld || !c.enabled) return;
    // The object is made on first use and kept by RemoveStatic(), so shape, pose and filters are
    // set anew on each addition.
    if (!c.object) {
        c.object = std::make_unique<btCollisionObject>();
        c.object->setUserPointer(&c);
        c.object->setUserIndex(kStaticColliderObject);
        c.object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                                    btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);
        // Filed as asleep, a wall is only tested against awake bodies; left active, every
        // sleeping item on the floor would be tested against it each step.
        c.object->setActivationState(ISLAND_SLEEPING);
    }
    c.object->setCollisionShape(c.btShape.get());
    btTransform frame = c.WorldFrame();
    // The Bullet shape is centred on the centroid, so the object sits there and not at the
    // collider's origin.
    c.object->setWorldTransform(btTransform(frame.getRotation(), frame * c.centroid));
    std::uint32_t group = LayerBit(c.layer);
    world->addCollisionObject(c.object.get(), static_cast<int>(group),
                              static_cast<int>(MaskOfLayers(group)));
    c.inWorld = true;
    WakeAround(*c.object);
}

// Reads the shape the object still points at, so it must run before BuildShape() replaces that
// shape. Waking the neighbours lets what rested on the collider fall.
void WorldData::RemoveStatic(ColliderData& c) {
    if (!c.inWorld) return;
    WakeAround(*c.object);
    world->removeCollisionObject(c.object.get());
    c.inWorld = false;
}

void WorldData::WakeAround(const btVector3& aabbMin, const btVector3& aabbMax) {
    WakeCallback callback;
    btVector3 margin(kWakeMargin, kWakeMargin, kWakeMargin);
    broadphase->aabbTest(aabbMin - margin, aabbMax + margin, callback);
}

void WorldData::WakeAround(const btCollisionObject& object) {
    btVector3 lo, hi;
    object.getCollisionShape()->getAabb(object.getWorldTransform(), lo, hi);
    WakeAround(lo, hi);
}

void WorldData::DetachCollider(ColliderData& c) {
    BodyData* b = c.body;
    if (!b) return;
    // Must come before `body` is cleared: the stored pose is still relative to the body and
    // becomes a world pose here.
    btTransform frame = c.WorldFrame();
    c.position = FromBt(frame.getOrigin());
    c.rotation = FromBt(frame.getRotation());
    b->colliders.erase(std::remove(b->colliders.begin(), b->colliders.end(), &c),
                       b->colliders.end());
    c.body = nullptr;
    // Drops the body's pointers to this collider's shape before the collider goes on as a static
    // object.
    b->Rebuild();
    AddStatic(c);
}

// Moves a collider to a body without shifting it in the world. One that belongs to another body is
// first detached, which makes it static with a world pose, and the static object is then removed.
void WorldData::AttachCollider(ColliderData& c, BodyData& b) {
    if (c.body == &b) return;
    if (c.body) DetachCollider(c);
    RemoveStatic(c);
    // The collider has no body at this point, so WorldFrame() is its stored pose. A body at x = 10
    // and a collider at x = 12, both unrotated, give a local x of 2.
    btTransform local = b.ObjectPose().inverse() * c.WorldFrame();
    c.position = FromBt(local.getOrigin());
    c.rotation = FromBt(local.getRotation());
    c.body = &b;
    b.colliders.push_back(&c);
    b.Rebuild();
}

void WorldData::DestroyBody(BodyData& body) {
    // Keep the record alive until this function is done with it.
    std::shared_ptr<BodyData> keep = body.shared_from_this();
    // The body leaves before its colliders become static, or they would overlap it in the world.
    // Its Bullet object still exists, so pose and shape can be read below.
    RemoveBody(body);
    // Its colliders stay where they are, as static colliders.
    std::vector<ColliderData*> attached = std::move(body.colliders);
    body.colliders.clear();
    btTransform pose = body.ObjectPose();
    for (ColliderData* c : attached) {
        btTransform frame = pose * ToBt(c->position, c->rotation);
        c->position = FromBt(frame.getOrigin());
        c->rotation = FromBt(frame.getRotation());
        // Cleared before AddStatic(), which reads WorldFrame() and must take the new pose as a
        // world pose.
        c->body = nullptr;
        AddStatic(*c);
    }
    // Sleeping neighbours would otherwise float where the body was.
    btVector3 lo, hi;
    body.rb->getCollisionShape()->getAabb(body.rb->getWorldTransform(), lo, hi);
    WakeAround(lo, hi);
    EraseRecord(bodies, body);
}

void WorldData::DestroyCollider(ColliderData& collider) {
    std::shared_ptr<ColliderData> keep = collider.shared_from_this();
    if (BodyData* body = collider.body) {
        // Sleeping neighbours would otherwise float where the collider was.
        btVector3 lo, hi;
        // Measured before Rebuild() changes the shape, so the box still covers the space the
        // collider is about to leave.
        body->rb->getCollisionShape()->getAabb(body->rb->getWorldTransform(), lo, hi);
        auto& list = body->colliders;
        // The collider must be off the list before the rebuild, or the new shape would point into
        // a record about to be freed.
        list.erase(std::remove(list.begin(), list.end(), &collider), list.end());
        collider.body = nullptr;
        body->Rebuild();
        if (body->inWorld) WakeAround(lo, hi);
    } else {
        RemoveStatic(collider);
    }
    EraseRecord(colliders, collider);
}

}  // namespace pev::physics::detail
