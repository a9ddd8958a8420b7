#pragma once

#include "CoreTypes.h"
#include "Misc/AssertionMacros.h"
#include "Templates/UnrealTemplate.h"

#include <chrono>
#include <future>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

namespace UE::Tasks
{
	enum class ETaskPriority : int8
	{
		High,
		Normal,
		Default = Normal,
		ForegroundCount,
		BackgroundHigh = ForegroundCount,
		BackgroundNormal,
		BackgroundLow,
		Count,
		Inherit,
	};

	namespace Private
	{
		/** What a launched task leaves behind: its result once it has run. The task's thread is joined on destruction. */
		template <typename ResultType>
		struct TTaskState
		{
			std::optional<ResultType> Result;
			// Declared last, so destroyed first: waiting for the body before the result it writes goes. Shared, as
			// copies of a task's handle may wait for it from several threads.
			std::shared_future<void> Done;
		};

		template <>
		struct TTaskState<void>
		{
			std::shared_future<void> Done;
		};
	}

	/**
	 * A handle to a task launched with Launch: copyable, waited for with Wait or GetResult. The stand-in runs each task
	 * on a thread of its own, which the machine's cores share with the task graph's other work.
	 */
	template <typename ResultType>
	class TTask
	{
	public:
		TTask() = default;

		bool IsValid() const { return State != nullptr; }

		bool IsCompleted() const
		{
			return !State || State->Done.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
		}

		/** Waits until the task has run; true, as no timeout is given. */
		bool Wait() const
		{
			if (State)
			{
				State->Done.wait();
			}
			return true;
		}

		/** Waits until the task has run and gives what it returned. */
		ResultType& GetResult()
		{
			check(IsValid());
			Wait();
			return *State->Result;
		}

		/** Made by Launch. */
		explicit TTask(std::shared_ptr<Private::TTaskState<ResultType>> InState) : State(MoveTemp(InState)) {}

	private:
		std::shared_ptr<Private::TTaskState<ResultType>> State;
	};

	template <>
	class TTask<void>
	{
	public:
		TTask() = default;

		bool IsValid() const { return State != nullptr; }

		bool IsCompleted() const
		{
			return !State || State->Done.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
		}

		bool Wait() const
		{
			if (State)
			{
				State->Done.wait();
			}
			return true;
		}

		void GetResult() const { Wait(); }

		/** Made by Launch. */
		explicit TTask(std::shared_ptr<Private::TTaskState<void>> InState) : State(MoveTemp(InState)) {}

	private:
		std::shared_ptr<Private::TTaskState<void>> State;
	};

	using FTask = TTask<void>;

	/** Runs TaskBody on another thread at once; DebugName names it for profilers. */
	template <typename TaskBodyType>
	TTask<std::invoke_result_t<TaskBodyType>> Launch(const TCHAR* DebugName, TaskBodyType&& TaskBody, ETaskPriority Priority = ETaskPriority::Normal)
	{
		using ResultType = std::invoke_result_t<TaskBodyType>;
		const std::shared_ptr<Private::TTaskState<ResultType>> SharedState = std::make_shared<Private::TTaskState<ResultType>>();
		Private::TTaskState<ResultType>* const State = SharedState.get();
		State->Done = std::async(std::launch::async, [State, Body = std::forward<TaskBodyType>(TaskBody)]() mutable
		{
			if constexpr (std::is_void_v<ResultType>)
			{
				Body();
			}
			else
			{
				State->Result.emplace(Body());
			}
		}).share();
		return TTask<ResultType>(SharedState);
	}
}
