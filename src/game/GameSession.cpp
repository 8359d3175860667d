/*
 * Builds and runs one game session. newGameSetup, drawNewGame and startNewGame make the next run's
 * setup from the previous session, and the constructor turns a SessionSetup into the world,
 * player, level bodies, camera, door and clocks. update() is the pass: it checks the pass time,
 * then runs the clicks, the countdown, the view, the movement, the fountain, the door and the
 * clocks. It collects GameEvents into `events`, which is cleared at the start of every pass.
 * PassMovement calls afterMove after each step, and afterMove and flushWalked share the caller's
 * `walked` total, which becomes a Walked event.
 */
#include "game/GameSession.h"

#include "game/GameRules.h"
#include "game/ParticleSimulation.h"
#include "game/PointerInteraction.h"
#include "physics/PhysicsBody.h"

#include <cmath>

SessionSetup newGameSetup(const SessionSetup& previous, const NewGame& game, float clock) {
    // Starting from a copy keeps the view, video, countdown and clip settings; only the fields
    // below change.
    SessionSetup setup = previous;
    setup.keySpot = game.keySpot;
    setup.randomStart = game.randomStart;
    setup.playerStart = runStartPosition;
    setup.flags = GameState{};
    setup.clockStart = clock;
    return setup;
}

std::size_t nextKeySpot(std::size_t previous, std::uint32_t random) {
    const std::size_t spots = keySpawnPositions.size();
    // The offset 1 + random % (spots - 1) lies in 1..spots-1, so the result differs from
    // `previous`. For example, with four spots, previous 2 and random 7: 7 % 3 = 1, and (2 + 1 +
    // 1) % 4 = 0.
    return (previous + 1 + random % (spots - 1)) % spots;
}

NewGame drawNewGame(std::size_t previousKeySpot, GameRandom& random) {
    NewGame game;
    // The key spot is drawn before the random start. Swapping the two draws would change which
    // games a given generator yields.
    game.keySpot = nextKeySpot(previousKeySpot, random.next());
    game.randomStart = random.next64();
    return game;
}

void startNewGame(std::unique_ptr<GameSession>& session, const LevelMeshes& meshes, const NewGame& game,
                  std::ostream& console) {
    // The clock comes from the old session, so the new run's lava carries on where the old one
    // stood.
    const SessionSetup setup = newGameSetup(session->getSetup(), game, session->clock());
    auto next = std::make_unique<GameSession>(meshes, setup, console);
    next->setProjection(session->camera().getProjectionMatrix());
    // The old session is destroyed only here, after the new one was fully built.
    session = std::move(next);
}

GameSession::GameSession(const LevelMeshes& meshes, const SessionSetup& setup, std::ostream& console)
    : console(console), setup(setup), gameState(setup.flags), physics(initPhysics()),
      playerBody(std::make_unique<Player>(*physics, setup.playerStart, levelMaterial)),
      level(createLevelBodies(*physics, meshes)),
      view(setup.fov, static_cast<float>(setup.viewWidth) / static_cast<float>(setup.viewHeight),
           setup.nearPlane, setup.farPlane),
      door(doorPosition, setup.flags.doorOpen), video(setup.videoFramesPerSecond),
      animationClock(setup.clockStart), random(setup.randomStart) {
    gameState.keyPosition = keySpawnPositions.at(setup.keySpot);
    // An open door has no body; only a run whose flags were fixed in advance starts with one.
    if (gameState.doorOpen && level.door)
        physics->removeBody(level.door);
    view.setYaw(setup.yaw);
    view.setPitch(setup.pitch);
    // The eye starts above the player body's own position, not above setup.playerStart as given.
    view.setPosition(playerBody->getPosition() + kEyeAbovePlayer);
}

void GameSession::placePlayer(const glm::vec3& centre) {
    playerBody->teleport(centre);
    // The camera follows at once, so a frame drawn before the next pass already shows the new
    // place.
    view.setPosition(playerBody->getPosition() + kEyeAbovePlayer);
}

void GameSession::setProjection(const glm::mat4& projection) {
    view.setProjection(projection);
}

void GameSession::click(std::ostream& out) {
    const ClickOutcome outcome =
        handleClick(gameState, *physics, level.crate, view, setup.viewWidth, setup.viewHeight, out);
    if (outcome.keyCollected)
        events.push_back({GameEventType::KeyCollected, gameState.keyPosition});
    if (outcome.doorOpening)
        events.push_back({GameEventType::DoorOpening, doorPosition});
    if (outcome.doorRefused)
        events.push_back({GameEventType::DoorRefused, outcome.point});
    // The push event needs the crate body, because it carries the crate's current position and the
    // push impulse.
    if (outcome.cratePushed && level.crate)
        events.push_back({GameEventType::CratePushed, level.crate->getPosition(), pushImpulse});
}

const char* GameSession::passTimeFault(float deltaTime) {
    // NaN is tested first because every comparison with NaN is false, so the `< 0` and `== 0`
    // tests below would let it through.
    if (std::isnan(deltaTime))
        return "the pass time is not a number";
    if (std::isinf(deltaTime))
        return "the pass time is infinite";
    if (deltaTime < 0.0f)
        return "the pass time is negative";
    if (deltaTime == 0.0f)
        return "the pass time is zero";
    return nullptr;
}

const GameEvents& GameSession::update(const FrameInput& input, float deltaTime) {
    events.clear();
    // The list was cleared first, so a refused pass returns an empty list and leaves passCount
    // unchanged.
    refused = passTimeFault(deltaTime);
    if (refused)
        return events;
    ++passCount;

    // Clicks act on the world as it was when they happened: the camera has not turned or moved since,
    // and the physics has not stepped.
    for (int i = 0; i < input.clicks; ++i)
        click(console);

    // Once the game is won or lost its clock stands, and the countdown line says so every pass: a
    // won game is never lost later.
    if (!(gameState.gameWon || gameState.gameLost))
        played += deltaTime;
    if (setup.countdown) {
        // The Lost event is pushed only in the pass where gameLost turns from false to true.
        const bool wasLost = gameState.gameLost;
        runCountdown(gameState, played, console);
        if (gameState.gameLost && !wasLost)
            events.push_back({GameEventType::Lost, playerBody->getPosition()});
    }

    // This is read after the countdown, so the pass in which time runs out already freezes the
    // view.
    const bool over = gameState.gameWon || gameState.gameLost;
    // An aim replaces turning. Otherwise `look` is added as it is, while `turn` is a rate scaled
    // by the pass time.
    if (!over && input.aim)
        view.point(input.aim->x, input.aim->y);
    else if (!over)
        view.turn(input.look.x + input.turn.x * deltaTime, input.look.y + input.turn.y * deltaTime);

    // The walk direction uses the camera as it was just turned or pointed.
    const glm::vec3 walk = walkDirection(input.walk, glm::normalize(view.getForward()));
    float walked = 0.0f;
    // The callback's false return stops the remaining steps of this pass.
    PassMovement::run(*physics, *playerBody, deltaTime, walk, input.jump, !over,
                      [this, &walked](const MoveStep& step) { return afterMove(step, walked); });
    // This flushes the ground walked in steps that ended without a trap or the exit.
    flushWalked(walked);

    advanceParticles(fountain, deltaTime, random);
    view.setPosition(playerBody->getPosition() + kEyeAbovePlayer);

    door.step(gameState, deltaTime);
    // The door's body blocks the doorway for the whole animation and goes the moment it ends.
    if (door.justOpened()) {
        if (level.door)
            physics->removeBody(level.door);
        events.push_back({GameEventType::DoorOpened, doorPosition});
    }

    video.update(deltaTime, setup.videoFrames);
    animationClock += deltaTime;
    return events;
}

bool GameSession::afterMove(const MoveStep& step, float& walked) {
    const PlayerStep& moved = step.moved;
    const glm::vec3 before = step.from;
    const glm::vec3 after = step.to;
    if (moved.jumped)
        events.push_back({GameEventType::Jumped, before});
    if (moved.landed)
        events.push_back({GameEventType::Landed, after, moved.landingSpeed});
    // Footsteps come from the ground actually covered: none while standing, against a wall or in the
    // air.
    if (step.wasOnGround && playerBody->isOnGround() && !moved.jumped)
        walked += glm::length(glm::vec2(after.x - before.x, after.z - before.z));

    // This is read before checkTrap, which can clear keyCollected, so a lost key can be told apart
    // from one never held.
    const bool hadKey = gameState.keyCollected;
    if (checkTrap(gameState, after, console)) {
        // The walk is flushed before the teleport so the Walked event is placed where the walk
        // ended, not at the start.
        flushWalked(walked);
        playerBody->teleport(startPosition);
        events.push_back({GameEventType::TrapReset, after});
        if (hadKey && !gameState.keyCollected)
            events.push_back({GameEventType::KeyLost, after});
        return false; // put back at the start: the rest of the pass is spent there
    }
    if (checkExit(gameState, after, console)) {
        flushWalked(walked);
        // The Won event carries the seconds played, which stop counting from this pass on.
        events.push_back({GameEventType::Won, after, played});
        return false;
    }
    return true;
}

void GameSession::flushWalked(float& walked) {
    // Nothing is pushed for zero distance. The reset keeps the next flush from counting the same
    // metres twice.
    if (walked > 0.0f)
        events.push_back({GameEventType::Walked, playerBody->getPosition(), walked});
    walked = 0.0f;
}
