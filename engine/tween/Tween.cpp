/*
 * Moves tweens to absolute positions in time and turns each move into a shown value plus
 * callbacks. Goto does the work: it splits a position into delay, loop and time within the loop,
 * and hands the last two to the virtual ApplyAt. A sequence's ApplyAt moves its children with
 * their own Goto, so timelines can nest. The Sequence builder methods edit the items and the
 * duration that Play later walks, and Play relies on the items staying sorted by start time.
 */
#include "engine/tween/Tween.h"

#include <cmath>

#include "engine/tween/TweenManager.h"

namespace engine {

namespace detail {

namespace {
// Frame deltas add up in floating point; an end a rounding error away counts as reached.
constexpr double kEpsilon = 1e-6;
// A huge step over many short loops replays at most this many whole loops.
constexpr int kMaxReplayedLoops = 100;
}  // namespace

TweenCore::TweenCore(TweenManager& owner) : manager(owner), ease(owner.DefaultEase()) {}

// A curve with keys wins over the ease. Progress is stretched over its key times: keys from 2 to 6
// and progress 0.25 read the curve at 3.
float TweenCore::Eased(float progress) const {
    progress = std::clamp(progress, 0.f, 1.f);
    if (curve && !curve->Empty()) {
        float from = curve->StartTime(), to = curve->EndTime();
        return curve->Evaluate(from + (to - from) * progress);
    }
    return Easing::Evaluate(ease, progress, overshoot);
}

void TweenCore::Fire(const std::function<void()>& callback) {
    if (!callback) return;
    auto keep = callback;  // the callback may replace itself
    keep();
}

void TweenCore::Goto(double newPosition) {
    if (killed) return;
    if (!LinkAlive()) {
        killed = true;  // its object is gone: no value, no callback
        return;
    }
    bool finite = loops >= 0;
    double full = FullDuration();
    if (newPosition < 0) newPosition = 0;
    if (finite && newPosition >= full - kEpsilon) newPosition = full;
    bool forward = newPosition >= position;
    position = newPosition;

    // Still within the delay. Only a started tween moving back has anything to undo: it shows its
    // start value again and forgets its finished loops.
    if (newPosition < delay) {
        if (started && !forward) {
            complete = false;
            completedLoops = 0;
            ApplyAt(0, 0, false);
        }
        return;
    }
    // The start value is read on first leaving the delay, not at creation, so a tween picks up
    // from wherever earlier ones left the value. The flag is set first, so a Goto from inside
    // onStart does not start it twice.
    if (!started) {
        started = true;
        Startup();
        Fire(onStart);
        if (killed) return;
    }

    double local = newPosition - delay;
    int loop = 0;
    double time = 0;
    bool reachedEnd = finite && newPosition >= full;
    if (duration <= 0) {
        loop = finite ? std::max(loops, 1) - 1 : 0;
        time = 0;
        reachedEnd = finite;
    } else if (reachedEnd) {
        // The end belongs to the last loop at its full time, not to a next loop at 0. Two yo-yo
        // loops of 2 seconds end in loop 1 at time 2, shown mirrored as 0.
        loop = std::max(loops, 1) - 1;
        time = duration;
    } else {
        // The tolerance may count a loop as done slightly early; the max below then keeps the time
        // from going under 0. Duration 2 and local 5 give loop 2, time 1.
        double loopsDone = std::floor(local / duration + kEpsilon);
        loop = loopsDone > 1e9 ? 1000000000 : static_cast<int>(loopsDone);
        time = std::max(0.0, local - loop * duration);
    }
    bool backwards = loopType == LoopType::Yoyo && loop % 2 == 1;
    double shown = duration <= 0 ? 0 : (backwards ? duration - time : time);
    ApplyAt(loop, shown, forward);
    if (killed) return;

    // Counting the loops down again lets their step callbacks run once more on the next way
    // forward.
    if (!forward) {
        complete = false;
        completedLoops = reachedEnd ? std::max(loops, 1) : loop;
        return;
    }
    Fire(onUpdate);
    if (killed) return;
    int done = reachedEnd ? std::max(loops, 1) : loop;
    // A jump over several loops updates once but reports each loop. The count moves before the
    // callback, so a Goto made inside it does not report the same loop again.
    for (int step = completedLoops; step < done && !killed; ++step) {
        completedLoops = step + 1;
        Fire(onStepComplete);
    }
    completedLoops = std::max(completedLoops, done);
    if (killed || !reachedEnd || complete) return;
    complete = true;
    Fire(onComplete);
    // A child stays alive after its end, because its sequence may still rewind or replay it.
    if (!killed && autoKill && !inSequence) Kill(false);
}

void TweenCore::Complete() {
    if (!IsActive() || complete) return;
    if (loops < 0) {
        // An endless loop ends with the loop it is in.
        double local = std::max(0.0, position - delay);
        // With delay 1, duration 2 and position 6, local is 5, so the third loop is running: loops
        // becomes 3 and the tween ends at 7.
        int current = duration > 0 ? static_cast<int>(std::floor(local / duration + kEpsilon)) + 1 : 1;
        loops = std::max(current, 1);
    }
    Goto(FullDuration());
}

void TweenCore::Kill(bool withCompletion) {
    if (killed) return;
    if (withCompletion) Complete();
    // Completing may already have killed the tween through autoKill or a callback; without this
    // second check onKill would run twice.
    if (killed) return;
    killed = true;
    OnKilled();
    if (LinkAlive()) Fire(onKill);
}

// ---- sequences --------------------------------------------------------------

SequenceCore::SequenceCore(TweenManager& owner) : TweenCore(owner) { ease = Ease::Linear; }

void SequenceCore::Add(double at, std::shared_ptr<TweenCore> tween) {
    if (!tween || tween.get() == this) return;
    manager.Adopt(tween.get());
    tween->inSequence = true;
    tween->paused = false;
    if (tween->loops < 0) tween->loops = 1;  // an endless tween cannot sit on a timeline
    lastAppendedAt = at;
    // The child's length is read once, here: changing its delay or loops afterwards does not move
    // the end of the sequence.
    duration = std::max(duration, at + tween->FullDuration());
    Item item;
    item.at = at;
    item.tween = std::move(tween);
    // Kept in start order; equal starts keep the order they were added in.
    auto it = std::upper_bound(items.begin(), items.end(), at, [](double t, const Item& i) { return t < i.at; });
    items.insert(it, std::move(item));
}

void SequenceCore::Play(double from, double to) {
    if (to >= from) {
        for (std::size_t i = 0; i < items.size() && !killed; ++i) {
            Item& item = items[i];
            if (item.callback) {
                // The range leaves out `from` and includes `to`, so adjoining steps run a callback
                // once. A `from` of -1 lets one at time 0 run.
                if (from + kEpsilon < item.at && item.at <= to + kEpsilon) {
                    // A callback that adds to the sequence can reallocate the items, so a copy is
                    // run.
                    auto call = item.callback;
                    call();
                }
                continue;
            }
            auto& tween = *item.tween;
            if (tween.killed || to < item.at) continue;
            double target = std::min(to - item.at, tween.FullDuration());
            // Spares finished children a repeated onUpdate on every later frame.
            if (tween.started && target == tween.position) continue;
            tween.Goto(target);
        }
        return;
    }
    // Going back runs latest first, so where two children animate the same value the earlier one
    // writes last and wins. Callbacks are skipped, and so are children that never started, as they
    // have no start value to return to.
    for (std::size_t i = items.size(); i-- > 0 && !killed;) {
        Item& item = items[i];
        if (item.callback) continue;
        auto& tween = *item.tween;
        if (tween.killed || !tween.started) continue;
        double target = std::clamp(to - item.at, 0.0, tween.FullDuration());
        if (target == tween.position) continue;
        tween.Goto(target);
    }
}

// Children stay started, so they keep their recorded start values and every loop begins from the
// same ones.
void SequenceCore::Rewind() {
    for (std::size_t i = items.size(); i-- > 0;) {
        Item& item = items[i];
        if (item.callback || item.tween->killed || !item.tween->started) continue;
        item.tween->Goto(0);
    }
}

void SequenceCore::ApplyAt(int loop, double time, bool forward) {
    if (!forward) {
        // A step back goes straight to the new time; loops crossed on the way are not replayed.
        Play(lastTime_ < 0 ? 0 : lastTime_, time);
        lastLoop_ = loop;
        lastTime_ = time;
        return;
    }
    if (lastLoop_ < 0) lastLoop_ = 0;
    bool yoyo = loopType == LoopType::Yoyo;
    if (loop != lastLoop_) {
        // Finish the loop it was in, replay the loops passed over, start the new one.
        bool wasBackwards = yoyo && lastLoop_ % 2 == 1;
        // Restart loops of 2 seconds, going from 1.5 in loop 0 to 0.5 in loop 1, play 1.5 to 2,
        // rewind, then play -1 to 0.5.
        Play(lastTime_, wasBackwards ? 0 : duration);
        int replayed = 0;
        for (int l = lastLoop_ + 1; l < loop && !killed; ++l) {
            if (++replayed > kMaxReplayedLoops) break;
            bool backwards = yoyo && l % 2 == 1;
            if (!yoyo) {
                Rewind();
                lastTime_ = -1;
            }
            Play(backwards ? duration : lastTime_, backwards ? 0 : duration);
            lastTime_ = backwards ? 0 : duration;
        }
        if (!yoyo) {
            Rewind();
            lastTime_ = -1;
        } else {
            // A mirrored loop starts from the end, since the time passed in is mirrored already.
            // An even one starts from -1, so callbacks at 0 run again.
            lastTime_ = loop % 2 == 1 ? duration : 0;
            if (loop % 2 == 0) lastTime_ = -1;
        }
        lastLoop_ = loop;
    }
    if (killed) return;
    Play(lastTime_, time);
    lastTime_ = time;
}

void SequenceCore::OnKilled() {
    // Children are only marked, so their own onKill callbacks do not run.
    for (auto& item : items)
        if (item.tween) item.tween->killed = true;
}

}  // namespace detail

// ---- sequence handle ----------------------------------------------------------

namespace {
// Gives null for an empty or expired handle too, which turns the builder calls below into no-ops
// that still chain.
detail::SequenceCore* AsSequence(const std::shared_ptr<detail::TweenCore>& core) {
    return dynamic_cast<detail::SequenceCore*>(core.get());
}
}  // namespace

Sequence& Sequence::Append(const Tween& tween) {
    auto core = core_.lock();
    if (auto* seq = AsSequence(core)) {
        double at = seq->duration;
        seq->Add(at, tween.Core());
        seq->lastAppendedAt = at;
    }
    return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
    auto core = core_.lock();
    if (auto* seq = AsSequence(core)) seq->Add(seq->lastAppendedAt, tween.Core());
    return *this;
}

Sequence& Sequence::Insert(double at, const Tween& tween) {
    auto core = core_.lock();
    if (auto* seq = AsSequence(core)) {
        // Add records its own start as the last appended one; putting the old value back keeps a
        // later Join beside the last appended tween.
        double keep = seq->lastAppendedAt;
        seq->Add(std::max(0.0, at), tween.Core());
        seq->lastAppendedAt = keep;
    }
    return *this;
}

Sequence& Sequence::AppendInterval(double seconds) {
    auto core = core_.lock();
    // Only the end moves: the next Append starts after the gap, while Join still uses the last
    // appended start.
    if (auto* seq = AsSequence(core)) seq->duration += std::max(0.0, seconds);
    return *this;
}

Sequence& Sequence::PrependInterval(double seconds) {
    auto core = core_.lock();
    if (auto* seq = AsSequence(core)) {
        seconds = std::max(0.0, seconds);
        // Shifting every start by the same amount keeps the items sorted.
        for (auto& item : seq->items) item.at += seconds;
        seq->lastAppendedAt += seconds;
        seq->duration += seconds;
    }
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    auto core = core_.lock();
    // Takes no time on the timeline, so a tween appended next starts at this same moment.
    if (auto* seq = AsSequence(core)) return InsertCallback(seq->duration, std::move(callback));
    return *this;
}

Sequence& Sequence::InsertCallback(double at, std::function<void()> callback) {
    auto core = core_.lock();
    if (auto* seq = AsSequence(core)) {
        detail::SequenceCore::Item item;
        item.at = std::max(0.0, at);
        item.callback = std::move(callback);
        seq->duration = std::max(seq->duration, item.at);
        // Goes after the items with an equal start, so callbacks set for the same time run in the
        // order they were added.
        auto it = std::upper_bound(seq->items.begin(), seq->items.end(), item.at,
                                   [](double t, const detail::SequenceCore::Item& i) { return t < i.at; });
        seq->items.insert(it, std::move(item));
    }
    return *this;
}

}  // namespace engine
