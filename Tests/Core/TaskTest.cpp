/*
 * Checks UE::Tasks::Launch. A valued task's body runs off the test thread, and GetResult blocks
 * until the body, held back by a promise, returns its array; a void task's Wait returns true once
 * its body has run; a default FTask is not valid.
 */
#include "CoreMinimal.h"
#include "Tasks/Task.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <thread>

TEST(TaskTest, LaunchRunsTheBodyOnAnotherThreadAndGetResultWaitsForWhatItReturned)
{
	// Holding the body on this promise guarantees the task is still incomplete when IsCompleted is
	// first checked.
	std::promise<void> Release;
	const std::shared_future<void> Released = Release.get_future().share();
	std::thread::id BodyThread;
	UE::Tasks::TTask<TArray<int32>> Task = UE::Tasks::Launch(TEXT("TaskTest"), [Released, &BodyThread]
	{
		BodyThread = std::this_thread::get_id();
		Released.wait();
		return TArray<int32>{1, 2, 3};
	});
	EXPECT_TRUE(Task.IsValid());
	EXPECT_FALSE(Task.IsCompleted());
	Release.set_value();
	EXPECT_EQ(Task.GetResult(), (TArray<int32>{1, 2, 3}));
	EXPECT_TRUE(Task.IsCompleted());
	EXPECT_NE(BodyThread, std::this_thread::get_id());

	// Atomic because the body writes it on another thread.
	std::atomic<bool> bRan = false;
	const UE::Tasks::FTask VoidTask = UE::Tasks::Launch(TEXT("TaskTest"), [&bRan] { bRan = true; });
	EXPECT_TRUE(VoidTask.Wait());
	EXPECT_TRUE(bRan);
	EXPECT_FALSE(UE::Tasks::FTask().IsValid());
}
