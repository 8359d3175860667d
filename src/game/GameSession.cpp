#include "game/GameSession.h"

#include "game/GameRules.h"
#include "game/PointerInteraction.h"
#include "physics/PhysicsBody.h"
#include "render/ParticleSimulation.h"

SessionSetup newGameSetup(const SessionSetup& previous, std::size_t keySpot, float clock) {
    SessionSetup setup = previous;
    setup.keySpot = keySpot;
    setup.playerStart = runStartPosition;
    setup.flags = GameState{};
    setup.clockStart = clock;
    return setup;
}

std::size_t nextKeySpot(std::size_t previous, unsigned int random) {
    const std::size_t spots = keySpawnPositions.size();
    return (previous + 1 + random % (spots - 1)) % spots;
}

void startNewGame(std::unique_ptr<GameSession>& session, const LevelMeshes& meshes, std::size_t keySpot,
                  std::ostream& console) {
    const glm::mat4 projection = session->camera().getProjectionMatrix();
    const SessionSetup setup = newGameSetup(session->getSetup(), keySpot, session->clock());
    session.reset();
    session = std::make_unique<GameSession>(meshes, setup, console);
    session->camera().setProjection(projection);
}

GameSession::GameSession(const LevelMeshes& meshes, const SessionSetup& setup, std::ostream& console)
    : console(console), setup(setup), gameState(setup.flags), physics(initPhysics()),
      playerBody(std::make_unique<Player>(*physics, setup.playerStart, levelMaterial)),
      level(createLevelBodies(*physics, meshes)),
      view(setup.fov, static_cast<float>(setup.viewWidth) / static_cast<float>(setup.viewHeight),
           setup.nearPlane, setup.farPlane),
      door(doorPosition, setup.flags.doorOpen), video(setup.videoFramesPerSecond),
      animationClock(setup.clockStart) {
    gameState.keyPosition = keySpawnPositions.at(setup.keySpot);
    // An open door has no body; only a run whose flags were fixed in advance starts with one.
    if (gameState.doorOpen && level.door)
        physics->removeBody(level.door);
    view.setYaw(setup.yaw);
    view.setPitch(setup.pitch);
    view.setPosition(playerBody->getPosition() + kEyeAbovePlayer);
}

void GameSession::click(std::ostream& out) {
    const ClickOutcome outcome =
        handleClick(gameState, *physics, view, setup.viewWidth, setup.viewHeight, out);
    if (outcome.keyCollected)
        events.push_back({GameEventType::KeyCollected, gameState.keyPosition});
    if (outcome.doorOpening)
        events.push_back({GameEventType::DoorOpening, doorPosition});
    if (outcome.doorRefused)
        events.push_back({GameEventType::DoorRefused, outcome.point});
    if (outcome.cratePushed && level.crate)
        events.push_back({GameEventType::CratePushed, level.crate->getPosition(), pushImpulse});
}

const GameEvents& GameSession::update(const FrameInput& input, float deltaTime) {
    events.clear();
    ++passCount;

    // Clicks act on the world as it was when they happened: the camera has not turned or moved since,
    // and the physics has not stepped.
    for (int i = 0; i < input.clicks; ++i)
        click(console);

    played += deltaTime;
    if (setup.countdown) {
        const bool wasLost = gameState.gameLost;
        runCountdown(gameState, played, console);
        if (gameState.gameLost && !wasLost)
            events.push_back({GameEventType::Lost, playerBody->getPosition()});
    }

    if (!(gameState.gameWon || gameState.gameLost))
        view.turn(input.look.x + input.turn.x * deltaTime, input.look.y + input.turn.y * deltaTime);

    physics->step(deltaTime);
    advanceParticles(fountain, deltaTime);

    const glm::vec3 before = playerBody->getPosition();
    const bool wasOnGround = playerBody->isOnGround();
    if (gameState.gameWon || gameState.gameLost) {
        playerBody->stop();
    } else {
        const PlayerStep step = playerBody->move(
            deltaTime, walkDirection(input.walk, glm::normalize(view.getForward())), input.jump);
        const glm::vec3 after = playerBody->getPosition();
        if (step.jumped)
            events.push_back({GameEventType::Jumped, before});
        if (step.landed)
            events.push_back({GameEventType::Landed, after, step.landingSpeed});
        // Footsteps come from the ground actually covered: none while standing, against a wall or in
        // the air.
        const float walked = glm::length(glm::vec2(after.x - before.x, after.z - before.z));
        if (wasOnGround && playerBody->isOnGround() && !step.jumped && walked > 0.0f)
            events.push_back({GameEventType::Walked, after, walked});
    }

    const glm::vec3 fellAt = playerBody->getPosition();
    const bool hadKey = gameState.keyCollected;
    if (checkTrap(gameState, fellAt, console)) {
        playerBody->teleport(startPosition);
        events.push_back({GameEventType::TrapReset, fellAt});
        if (hadKey && !gameState.keyCollected)
            events.push_back({GameEventType::KeyLost, fellAt});
    }
    // After a reset the player stands at the start: the exit and the eye go by where it is now.
    const glm::vec3 playerPos = playerBody->getPosition();
    if (checkExit(gameState, playerPos, console))
        events.push_back({GameEventType::Won, playerPos, played});
    view.setPosition(playerPos + kEyeAbovePlayer);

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
