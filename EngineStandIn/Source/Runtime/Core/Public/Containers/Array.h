/*
 * Provides TArray, a contiguous growable array that owns one heap buffer of ArrayMax slots, of
 * which the first ArrayNum hold constructed elements, together with two iterator types and sorting
 * helpers. Every change of capacity goes through ResizeTo, which allocates a new buffer, relocates
 * the live elements and frees the old one, so pointers and references into the array are
 * invalidated by any call that may resize. Add-style calls grow capacity by CalculateSlackGrow,
 * removals may give memory back through ShrinkIfWasteful unless EAllowShrinking::No is passed, and
 * Reserve, Empty and Shrink set an exact capacity. Ranged-for iterators hold a reference to
 * ArrayNum so that a change in element count during the loop trips an assertion.
 */
#pragma once

#include "CoreTypes.h"
#include "Containers/AllowShrinking.h"
#include "Containers/ContainerAllocationPolicies.h"
#include "Misc/AssertionMacros.h"
#include "Templates/UnrealTemplate.h"

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <new>
#include <type_traits>

// Forward declaration that supplies the default allocator argument; by the language rules, later
// declarations of TArray cannot repeat it.
template <typename InElementType, typename InAllocatorType = FDefaultAllocator>
class TArray;

template <typename InElementType, typename InSizeType>
class TArrayView;

// TArray64 swaps in FDefaultAllocator64; TArray takes its SizeType, used for every index and
// count, from the allocator.
template <typename T>
using TArray64 = TArray<T, FDefaultAllocator64>;

namespace UE::Core::Private::Array
{
	// Trait that is true only for TArray of any element and allocator; cv-qualified or reference
	// TArray types do not match the partial specialisation and yield false.
	template <typename T>
	struct TIsTArray : std::false_type
	{
	};

	template <typename T, typename A>
	struct TIsTArray<TArray<T, A>> : std::true_type
	{
	};

	/** Sorting an array of pointers compares what they point to, as the engine's TArray::Sort does. */
	template <typename T, typename PredicateType>
	struct TDereferenceWrapper
	{
		// Held by reference, so the wrapper is valid only while the caller's predicate lives; Sort
		// and StableSort build it as a temporary for the duration of the std call.
		const PredicateType& Predicate;

		bool operator()(const T& A, const T& B) const { return Predicate(A, B); }
	};

	// Pointer specialisation: for a TArray<int*> the predicate sees the ints, so the default FLess
	// orders by pointed-to value rather than by address, which requires every element to be
	// non-null.
	template <typename T, typename PredicateType>
	struct TDereferenceWrapper<T*, PredicateType>
	{
		const PredicateType& Predicate;

		bool operator()(T* A, T* B) const { return Predicate(*A, *B); }
	};

	// Default ordering for Sort and StableSort; templated on both operands so it accepts whatever
	// the wrapper passes, including dereferenced pointers.
	struct FLess
	{
		template <typename A, typename B>
		bool operator()(const A& Lhs, const B& Rhs) const
		{
			return Lhs < Rhs;
		}
	};
}

/**
 * Checks that the array was not resized while a ranged-for walked it, as the engine does: the element
 * pointer would otherwise dangle.
 */
template <typename ElementType, typename SizeType>
class TCheckedPointerIterator
{
public:
	// Stores a reference to the array's live ArrayNum plus a snapshot of it, so the iterator must
	// not outlive the array it came from.
	TCheckedPointerIterator(const SizeType& InNum, ElementType* InPtr)
		: Ptr(InPtr), CurrentNum(InNum), InitialNum(InNum)
	{
	}

	ElementType& operator*() const { return *Ptr; }

	ElementType* operator->() const { return Ptr; }

	TCheckedPointerIterator& operator++()
	{
		++Ptr;
		return *this;
	}

	TCheckedPointerIterator& operator--()
	{
		--Ptr;
		return *this;
	}

	// A range-for loop calls != before each step, so the assertion fires on the first comparison
	// after elements were added or removed; only the count is compared, and only on the left
	// operand, which is the begin iterator in a range-for.
	friend bool operator!=(const TCheckedPointerIterator& Lhs, const TCheckedPointerIterator& Rhs)
	{
		checkf(Lhs.CurrentNum == Lhs.InitialNum, TEXT("Array has changed during ranged-for iteration!"));
		return Lhs.Ptr != Rhs.Ptr;
	}

	// Defined through != so equality also runs the count check.
	friend bool operator==(const TCheckedPointerIterator& Lhs, const TCheckedPointerIterator& Rhs)
	{
		return !(Lhs != Rhs);
	}

private:
	ElementType* Ptr;
	// Refers to the array's ArrayNum, so additions and removals made while iterating are visible
	// here.
	const SizeType& CurrentNum;
	// Count at the moment begin() or end() was called.
	SizeType InitialNum;
};

/** Index-based iterator over an array, which allows removing the current element. */
template <typename ContainerType, typename ElementType, typename SizeType>
class TIndexedContainerIterator
{
public:
	// Holds the container by reference plus a position; the iterator is usable while operator
	// bool, through IsValidIndex, reports Index inside [0, Num()).
	explicit TIndexedContainerIterator(ContainerType& InContainer, SizeType StartIndex = 0)
		: Container(InContainer), Index(StartIndex)
	{
	}

	TIndexedContainerIterator& operator++()
	{
		++Index;
		return *this;
	}

	TIndexedContainerIterator& operator--()
	{
		--Index;
		return *this;
	}

	ElementType& operator*() const { return Container[Index]; }

	ElementType* operator->() const { return &Container[Index]; }

	// Lets loops be written as for (auto It = A.CreateIterator(); It; ++It), ending once Index
	// leaves the valid range.
	explicit operator bool() const { return Container.IsValidIndex(Index); }

	SizeType GetIndex() const { return Index; }

	void Reset() { Index = 0; }

	void SetToEnd() { Index = Container.Num(); }

	// RemoveAt shifts the following elements down one, so stepping back makes the loop's ++ land
	// on the element that moved into this slot; removing index 2 of 5 and then ++ visits the old
	// index 3, now at index 2.
	void RemoveCurrent()
	{
		Container.RemoveAt(Index);
		--Index;
	}

	// RemoveAtSwap moves the last element into this slot; stepping back makes the next ++ revisit
	// the slot so the moved element is not skipped.
	void RemoveCurrentSwap()
	{
		Container.RemoveAtSwap(Index);
		--Index;
	}

	// Equal only for the same container object and the same position, so iterators from different
	// arrays never compare equal.
	friend bool operator==(const TIndexedContainerIterator& Lhs, const TIndexedContainerIterator& Rhs)
	{
		return &Lhs.Container == &Rhs.Container && Lhs.Index == Rhs.Index;
	}

	friend bool operator!=(const TIndexedContainerIterator& Lhs, const TIndexedContainerIterator& Rhs)
	{
		return !(Lhs == Rhs);
	}

private:
	ContainerType& Container;
	SizeType Index;
};

// Invariants kept by every member: 0 <= ArrayNum <= ArrayMax, slots [0, ArrayNum) hold constructed
// elements, slots [ArrayNum, ArrayMax) are raw storage, and Data is null exactly when ArrayMax is
// 0.
template <typename InElementType, typename InAllocatorType>
class TArray
{
	template <typename OtherElementType, typename OtherAllocatorType>
	friend class TArray;

public:
	using ElementType = InElementType;
	using AllocatorType = InAllocatorType;
	using SizeType = typename InAllocatorType::SizeType;

	using TIterator = TIndexedContainerIterator<TArray, ElementType, SizeType>;
	using TConstIterator = TIndexedContainerIterator<const TArray, const ElementType, SizeType>;
	using RangedForIteratorType = TCheckedPointerIterator<ElementType, SizeType>;
	using RangedForConstIteratorType = TCheckedPointerIterator<const ElementType, SizeType>;

	TArray() = default;

	// Initializer-list elements are const, so each is copied, into a buffer sized exactly to the
	// list.
	TArray(std::initializer_list<ElementType> InitList)
	{
		CopyToEmpty(InitList.begin(), static_cast<SizeType>(InitList.size()), 0);
	}

	// Copies Count elements from raw memory; a null Ptr is accepted only together with Count zero.
	TArray(const ElementType* Ptr, SizeType Count)
	{
		check(Ptr != nullptr || Count == 0);
		CopyToEmpty(Ptr, Count, 0);
	}

	TArray(const TArray& Other) { CopyToEmpty(Other.GetData(), Other.Num(), 0); }

	// Reserves ExtraSlack free slots beyond the copied elements; 3 elements with ExtraSlack 5 give
	// Num 3 and Max 8.
	TArray(const TArray& Other, SizeType ExtraSlack) { CopyToEmpty(Other.GetData(), Other.Num(), ExtraSlack); }

	// Takes over the buffer and leaves Other empty with no allocation, so no element is copied or
	// moved.
	TArray(TArray&& Other) noexcept : Data(Other.Data), ArrayNum(Other.ArrayNum), ArrayMax(Other.ArrayMax)
	{
		Other.Data = nullptr;
		Other.ArrayNum = 0;
		Other.ArrayMax = 0;
	}

	// Converting copy from another element type or allocator, enabled only when ElementType is
	// constructible from const OtherElementType&; each element goes through that constructor.
	template <typename OtherElementType, typename OtherAllocatorType,
			  typename = std::enable_if_t<std::is_constructible_v<ElementType, const OtherElementType&>>>
	explicit TArray(const TArray<OtherElementType, OtherAllocatorType>& Other)
	{
		CopyToEmpty(Other.GetData(), static_cast<SizeType>(Other.Num()), 0);
	}

	template <typename OtherElementType, typename OtherSizeType>
	explicit TArray(const TArrayView<OtherElementType, OtherSizeType>& Other);

	// Destroys live elements before releasing the buffer; slots past ArrayNum hold no objects and
	// are not destructed.
	~TArray()
	{
		DestructItems(0, ArrayNum);
		Free(Data);
	}

	// Keeps the current buffer when it already has room for Other's elements and reallocates only
	// if Other.Num() exceeds Max(); the self check stops the source from being destroyed before it
	// is copied.
	TArray& operator=(const TArray& Other)
	{
		if (this != &Other)
		{
			DestructItems(0, ArrayNum);
			ArrayNum = 0;
			CopyToEmpty(Other.GetData(), Other.Num(), 0);
		}
		return *this;
	}

	// Releases this array's elements and buffer first, then adopts Other's buffer and leaves Other
	// empty.
	TArray& operator=(TArray&& Other) noexcept
	{
		if (this != &Other)
		{
			DestructItems(0, ArrayNum);
			Free(Data);
			Data = Other.Data;
			ArrayNum = Other.ArrayNum;
			ArrayMax = Other.ArrayMax;
			Other.Data = nullptr;
			Other.ArrayNum = 0;
			Other.ArrayMax = 0;
		}
		return *this;
	}

	TArray& operator=(std::initializer_list<ElementType> InitList)
	{
		DestructItems(0, ArrayNum);
		ArrayNum = 0;
		CopyToEmpty(InitList.begin(), static_cast<SizeType>(InitList.size()), 0);
		return *this;
	}

	// A same-allocator argument selects the non-template copy assignment instead, because overload
	// resolution prefers it, so this overload runs only across allocator types.
	template <typename OtherAllocatorType>
	TArray& operator=(const TArray<ElementType, OtherAllocatorType>& Other)
	{
		DestructItems(0, ArrayNum);
		ArrayNum = 0;
		CopyToEmpty(Other.GetData(), static_cast<SizeType>(Other.Num()), 0);
		return *this;
	}

	FORCEINLINE ElementType* GetData() { return Data; }

	FORCEINLINE const ElementType* GetData() const { return Data; }

	static constexpr uint32 GetTypeSize() { return sizeof(ElementType); }

	// Measures capacity, not element count; Max 10 of 4-byte elements reports 40 bytes.
	SIZE_T GetAllocatedSize() const { return static_cast<SIZE_T>(ArrayMax) * sizeof(ElementType); }

	SizeType GetSlack() const { return ArrayMax - ArrayNum; }

	FORCEINLINE SizeType Num() const { return ArrayNum; }

	FORCEINLINE SizeType Max() const { return ArrayMax; }

	FORCEINLINE bool IsEmpty() const { return ArrayNum == 0; }

	FORCEINLINE bool IsValidIndex(SizeType Index) const { return Index >= 0 && Index < ArrayNum; }

	// operator[], Last, Pop and Swap all route their bounds checks through this assertion of 0 <=
	// Index < Num().
	FORCEINLINE void RangeCheck(SizeType Index) const
	{
		checkf(Index >= 0 && Index < ArrayNum, TEXT("Array index out of bounds: %lld into an array of size %lld"),
			   static_cast<int64>(Index), static_cast<int64>(ArrayNum));
	}

	FORCEINLINE ElementType& operator[](SizeType Index)
	{
		RangeCheck(Index);
		return Data[Index];
	}

	FORCEINLINE const ElementType& operator[](SizeType Index) const
	{
		RangeCheck(Index);
		return Data[Index];
	}

	// IndexFromTheEnd counts back from the last element: with 5 elements, 0 gives index 4 and 1
	// gives index 3; on an empty array the computed index is -1 and fails the range check.
	ElementType& Last(SizeType IndexFromTheEnd = 0)
	{
		RangeCheck(ArrayNum - IndexFromTheEnd - 1);
		return Data[ArrayNum - IndexFromTheEnd - 1];
	}

	const ElementType& Last(SizeType IndexFromTheEnd = 0) const
	{
		RangeCheck(ArrayNum - IndexFromTheEnd - 1);
		return Data[ArrayNum - IndexFromTheEnd - 1];
	}

	ElementType& Top() { return Last(); }

	const ElementType& Top() const { return Last(); }

	// RangeCheck(0) asserts the array is not empty; the last element is moved out before RemoveAt
	// destroys what is left in its slot, and that removal may shrink the buffer unless
	// EAllowShrinking::No is passed.
	ElementType Pop(EAllowShrinking AllowShrinking = EAllowShrinking::Yes)
	{
		RangeCheck(0);
		ElementType Result = MoveTempIfPossible(Data[ArrayNum - 1]);
		RemoveAt(ArrayNum - 1, 1, AllowShrinking);
		return Result;
	}

	// Maps the bool form onto the EAllowShrinking overload: true means Yes, false means No.
	UE_ALLOWSHRINKING_BOOL_DEPRECATED("Pop")
	ElementType Pop(bool bAllowShrinking) { return Pop(bAllowShrinking ? EAllowShrinking::Yes : EAllowShrinking::No); }

	void Push(const ElementType& Item) { Add(Item); }

	void Push(ElementType&& Item) { Add(MoveTemp(Item)); }

	SizeType Add(const ElementType& Item) { return Emplace(Item); }

	SizeType Add(ElementType&& Item) { return Emplace(MoveTemp(Item)); }

	ElementType& Add_GetRef(const ElementType& Item) { return Emplace_GetRef(Item); }

	ElementType& Add_GetRef(ElementType&& Item) { return Emplace_GetRef(MoveTemp(Item)); }

	// Returns the new element's index, which is the count before the call; growth uses
	// CalculateSlackGrow, so adding a fifth element to a full array of 4 resizes it to 22 slots.
	template <typename... ArgsType>
	SizeType Emplace(ArgsType&&... Args)
	{
		// The arguments may refer into this array, so build the element before any reallocation.
		if (ArrayNum == ArrayMax)
		{
			ElementType Temp(Forward<ArgsType>(Args)...);
			ResizeTo(CalculateSlackGrow(ArrayNum + 1));
			new (Data + ArrayNum) ElementType(MoveTemp(Temp));
		}
		else
		{
			// Room already exists, so no reallocation can invalidate the arguments and the element
			// is built in place.
			new (Data + ArrayNum) ElementType(Forward<ArgsType>(Args)...);
		}
		// Post-increment returns the old count, and the count rises only after construction has
		// finished.
		return ArrayNum++;
	}

	// The reference points into the buffer and is valid only until the next call that resizes it.
	template <typename... ArgsType>
	ElementType& Emplace_GetRef(ArgsType&&... Args)
	{
		const SizeType Index = Emplace(Forward<ArgsType>(Args)...);
		return Data[Index];
	}

	// The temporary is built first because InsertUninitializedImpl may reallocate or shift the
	// elements the arguments refer to; Index may equal Num() to append.
	template <typename... ArgsType>
	void EmplaceAt(SizeType Index, ArgsType&&... Args)
	{
		ElementType Temp(Forward<ArgsType>(Args)...);
		InsertUninitializedImpl(Index, 1);
		new (Data + Index) ElementType(MoveTemp(Temp));
	}

	template <typename... ArgsType>
	ElementType& EmplaceAt_GetRef(SizeType Index, ArgsType&&... Args)
	{
		EmplaceAt(Index, Forward<ArgsType>(Args)...);
		return Data[Index];
	}

	// Linear search with ==, so cost grows with the array; when an equal element exists its index
	// is returned and nothing is added.
	SizeType AddUnique(const ElementType& Item)
	{
		const SizeType Index = Find(Item);
		return Index != INDEX_NONE ? Index : Add(Item);
	}

	// Find reads Item before any move, so on a match Item is left untouched.
	SizeType AddUnique(ElementType&& Item)
	{
		const SizeType Index = Find(Item);
		return Index != INDEX_NONE ? Index : Add(MoveTemp(Item));
	}

	// Returns the index of the first new element; with Num 3 and Count 2 it returns 3 and
	// value-initialises indices 3 and 4.
	SizeType AddDefaulted(SizeType Count = 1)
	{
		const SizeType Index = AddUninitializedImpl(Count);
		ValueConstruct(Index, Count);
		return Index;
	}

	ElementType& AddDefaulted_GetRef()
	{
		const SizeType Index = AddDefaulted(1);
		return Data[Index];
	}

	// Same path as AddDefaulted: value-initialisation zeroes scalars and types with no
	// user-provided default constructor, but runs a user-provided constructor instead.
	SizeType AddZeroed(SizeType Count = 1)
	{
		const SizeType Index = AddUninitializedImpl(Count);
		ValueConstruct(Index, Count);
		return Index;
	}

	ElementType& AddZeroed_GetRef()
	{
		const SizeType Index = AddZeroed(1);
		return Data[Index];
	}

	/** Elements are value-initialised here rather than left with garbage. */
	SizeType AddUninitialized(SizeType Count = 1) { return AddZeroed(Count); }

	// Returns the Index it was given; elements from Index onward shift up by one.
	SizeType Insert(const ElementType& Item, SizeType Index)
	{
		EmplaceAt(Index, Item);
		return Index;
	}

	SizeType Insert(ElementType&& Item, SizeType Index)
	{
		EmplaceAt(Index, MoveTemp(Item));
		return Index;
	}

	ElementType& Insert_GetRef(const ElementType& Item, SizeType Index)
	{
		EmplaceAt(Index, Item);
		return Data[Index];
	}

	// Copies the list through InsertCopies, shifting elements at and after Index right by the
	// list's size.
	SizeType Insert(std::initializer_list<ElementType> InitList, SizeType Index)
	{
		return InsertCopies(InitList.begin(), static_cast<SizeType>(InitList.size()), Index);
	}

	template <typename OtherAllocatorType>
	SizeType Insert(const TArray<ElementType, OtherAllocatorType>& Items, SizeType Index)
	{
		// Asserts that an array is never inserted into itself.
		check(static_cast<const void*>(&Items) != static_cast<const void*>(this));
		return InsertCopies(Items.GetData(), static_cast<SizeType>(Items.Num()), Index);
	}

	SizeType Insert(const ElementType* Ptr, SizeType Count, SizeType Index) { return InsertCopies(Ptr, Count, Index); }

	// With Num 5, InsertDefaulted(1, 2) moves elements 1..4 to 3..6 and value-initialises the new
	// slots 1 and 2.
	void InsertDefaulted(SizeType Index, SizeType Count = 1)
	{
		InsertUninitializedImpl(Index, Count);
		ValueConstruct(Index, Count);
	}

	ElementType& InsertDefaulted_GetRef(SizeType Index)
	{
		InsertDefaulted(Index, 1);
		return Data[Index];
	}

	void InsertZeroed(SizeType Index, SizeType Count = 1)
	{
		InsertUninitializedImpl(Index, Count);
		ValueConstruct(Index, Count);
	}

	void InsertUninitialized(SizeType Index, SizeType Count = 1) { InsertZeroed(Index, Count); }

	// Reserve grows to exactly the combined count with no extra slack, so repeated appends may
	// reallocate each time; the self check matters because that reallocation would pull Source's
	// buffer out from under its own loop.
	template <typename OtherElementType, typename OtherAllocatorType>
	void Append(const TArray<OtherElementType, OtherAllocatorType>& Source)
	{
		check(static_cast<const void*>(&Source) != static_cast<const void*>(this));
		Reserve(ArrayNum + static_cast<SizeType>(Source.Num()));
		for (const OtherElementType& Item : Source)
		{
			new (Data + ArrayNum) ElementType(Item);
			++ArrayNum;
		}
	}

	// Each element is moved, then Empty() destroys the moved-from shells and frees Source's
	// buffer, since Empty with Slack 0 resizes it to zero.
	template <typename OtherAllocatorType>
	void Append(TArray<ElementType, OtherAllocatorType>&& Source)
	{
		check(static_cast<const void*>(&Source) != static_cast<const void*>(this));
		Reserve(ArrayNum + static_cast<SizeType>(Source.Num()));
		for (ElementType& Item : Source)
		{
			new (Data + ArrayNum) ElementType(MoveTemp(Item));
			++ArrayNum;
		}
		Source.Empty();
	}

	template <typename OtherElementType, typename OtherSizeType>
	void Append(const TArrayView<OtherElementType, OtherSizeType>& Source);

	void Append(const ElementType* Ptr, SizeType Count)
	{
		check(Ptr != nullptr || Count == 0);
		Reserve(ArrayNum + Count);
		// Trivially copyable elements are copied in one memcpy; other types are copy-constructed
		// one by one, with ArrayNum raised after each.
		if constexpr (std::is_trivially_copyable_v<ElementType>)
		{
			if (Count > 0)
			{
				std::memcpy(static_cast<void*>(Data + ArrayNum), static_cast<const void*>(Ptr), static_cast<SIZE_T>(Count) * sizeof(ElementType));
				ArrayNum += Count;
			}
		}
		else
		{
			for (SizeType It = 0; It < Count; ++It)
			{
				new (Data + ArrayNum) ElementType(Ptr[It]);
				++ArrayNum;
			}
		}
	}

	void Append(std::initializer_list<ElementType> InitList)
	{
		Append(InitList.begin(), static_cast<SizeType>(InitList.size()));
	}

	template <typename OtherAllocatorType>
	TArray& operator+=(const TArray<ElementType, OtherAllocatorType>& Other)
	{
		Append(Other);
		return *this;
	}

	TArray& operator+=(TArray&& Other)
	{
		Append(MoveTemp(Other));
		return *this;
	}

	TArray& operator+=(std::initializer_list<ElementType> InitList)
	{
		Append(InitList);
		return *this;
	}

	// Removes one element and shifts the rest down, keeping their order.
	void RemoveAt(SizeType Index, EAllowShrinking AllowShrinking = EAllowShrinking::Yes)
	{
		RemoveAtImpl(Index, 1, AllowShrinking);
	}

	void RemoveAt(SizeType Index, SizeType Count, EAllowShrinking AllowShrinking = EAllowShrinking::Yes)
	{
		RemoveAtImpl(Index, Count, AllowShrinking);
	}

	UE_ALLOWSHRINKING_BOOL_DEPRECATED("RemoveAt")
	void RemoveAt(SizeType Index, SizeType Count, bool bAllowShrinking)
	{
		RemoveAtImpl(Index, Count, bAllowShrinking ? EAllowShrinking::Yes : EAllowShrinking::No);
	}

	void RemoveAtSwap(SizeType Index, EAllowShrinking AllowShrinking = EAllowShrinking::Yes)
	{
		RemoveAtSwapImpl(Index, 1, AllowShrinking);
	}

	void RemoveAtSwap(SizeType Index, SizeType Count, EAllowShrinking AllowShrinking = EAllowShrinking::Yes)
	{
		RemoveAtSwapImpl(Index, Count, AllowShrinking);
	}

	UE_ALLOWSHRINKING_BOOL_DEPRECATED("RemoveAtSwap")
	void RemoveAtSwap(SizeType Index, SizeType Count, bool bAllowShrinking)
	{
		RemoveAtSwapImpl(Index, Count, bAllowShrinking ? EAllowShrinking::Yes : EAllowShrinking::No);
	}

	// Item must not live in this array's allocation, since RemoveAll moves elements over its slot
	// while still comparing against it; returns how many equal elements went, keeps the rest in
	// order and leaves capacity unchanged.
	SizeType Remove(const ElementType& Item)
	{
		CheckAddressIsNotInArray(&Item);
		return RemoveAll([&Item](const ElementType& Element) { return Element == Item; });
	}

	// Removes only the first equal element, preserving order; returns 1 or 0.
	SizeType RemoveSingle(const ElementType& Item)
	{
		const SizeType Index = Find(Item);
		if (Index == INDEX_NONE)
		{
			return 0;
		}
		RemoveAt(Index);
		return 1;
	}

	// Removes every equal element without preserving order, then may shrink once at the end.
	SizeType RemoveSwap(const ElementType& Item, EAllowShrinking AllowShrinking = EAllowShrinking::Yes)
	{
		CheckAddressIsNotInArray(&Item);
		return RemoveAllSwap([&Item](const ElementType& Element) { return Element == Item; }, AllowShrinking);
	}

	SizeType RemoveSingleSwap(const ElementType& Item, EAllowShrinking AllowShrinking = EAllowShrinking::Yes)
	{
		const SizeType Index = Find(Item);
		if (Index == INDEX_NONE)
		{
			return 0;
		}
		RemoveAtSwap(Index, 1, AllowShrinking);
		return 1;
	}

	// Stable compaction in one pass: kept elements move down to WriteIndex, then the moved-from
	// tail is destroyed. Removing 1 from [1,2,1,3] moves 2 to index 0 and 3 to index 1, removes 2
	// and destroys slots 2 and 3; capacity is left unchanged.
	template <typename PredicateType>
	SizeType RemoveAll(const PredicateType& Predicate)
	{
		SizeType WriteIndex = 0;
		for (SizeType ReadIndex = 0; ReadIndex < ArrayNum; ++ReadIndex)
		{
			if (!Predicate(Data[ReadIndex]))
			{
				if (WriteIndex != ReadIndex)
				{
					Data[WriteIndex] = MoveTemp(Data[ReadIndex]);
				}
				++WriteIndex;
			}
		}
		const SizeType NumRemoved = ArrayNum - WriteIndex;
		DestructItems(WriteIndex, NumRemoved);
		ArrayNum = WriteIndex;
		return NumRemoved;
	}

	// Index is not advanced after a removal because the element swapped in from the end must still
	// be tested; shrinking is deferred to a single ShrinkIfWasteful after the loop.
	template <typename PredicateType>
	SizeType RemoveAllSwap(const PredicateType& Predicate, EAllowShrinking AllowShrinking = EAllowShrinking::Yes)
	{
		SizeType NumRemoved = 0;
		for (SizeType Index = 0; Index < ArrayNum;)
		{
			if (Predicate(Data[Index]))
			{
				RemoveAtSwap(Index, 1, EAllowShrinking::No);
				++NumRemoved;
			}
			else
			{
				++Index;
			}
		}
		if (NumRemoved > 0 && AllowShrinking == EAllowShrinking::Yes)
		{
			ShrinkIfWasteful();
		}
		return NumRemoved;
	}

	// Templated so any type comparable with == against ElementType can be searched for; the first
	// match wins.
	template <typename ComparisonType>
	SizeType Find(const ComparisonType& Item) const
	{
		for (SizeType Index = 0; Index < ArrayNum; ++Index)
		{
			if (Data[Index] == Item)
			{
				return Index;
			}
		}
		return INDEX_NONE;
	}

	// OutIndex is always written and becomes INDEX_NONE on a miss.
	bool Find(const ElementType& Item, SizeType& OutIndex) const
	{
		OutIndex = Find(Item);
		return OutIndex != INDEX_NONE;
	}

	// Scans from the end, so the highest matching index is returned.
	SizeType FindLast(const ElementType& Item) const
	{
		for (SizeType Index = ArrayNum - 1; Index >= 0; --Index)
		{
			if (Data[Index] == Item)
			{
				return Index;
			}
		}
		return INDEX_NONE;
	}

	bool FindLast(const ElementType& Item, SizeType& OutIndex) const
	{
		OutIndex = FindLast(Item);
		return OutIndex != INDEX_NONE;
	}

	// The returned pointer points into the buffer and dangles after any resize.
	template <typename KeyType>
	ElementType* FindByKey(const KeyType& Key)
	{
		const SizeType Index = IndexOfByKey(Key);
		return Index != INDEX_NONE ? Data + Index : nullptr;
	}

	template <typename KeyType>
	const ElementType* FindByKey(const KeyType& Key) const
	{
		const SizeType Index = IndexOfByKey(Key);
		return Index != INDEX_NONE ? Data + Index : nullptr;
	}

	template <typename PredicateType>
	ElementType* FindByPredicate(PredicateType Predicate)
	{
		const SizeType Index = IndexOfByPredicate(Predicate);
		return Index != INDEX_NONE ? Data + Index : nullptr;
	}

	template <typename PredicateType>
	const ElementType* FindByPredicate(PredicateType Predicate) const
	{
		const SizeType Index = IndexOfByPredicate(Predicate);
		return Index != INDEX_NONE ? Data + Index : nullptr;
	}

	// Returns an index rather than a pointer, unlike FindByPredicate, and scans from the end.
	template <typename PredicateType>
	SizeType FindLastByPredicate(PredicateType Predicate) const
	{
		for (SizeType Index = ArrayNum - 1; Index >= 0; --Index)
		{
			if (Predicate(Data[Index]))
			{
				return Index;
			}
		}
		return INDEX_NONE;
	}

	template <typename KeyType>
	SizeType IndexOfByKey(const KeyType& Key) const
	{
		for (SizeType Index = 0; Index < ArrayNum; ++Index)
		{
			if (Data[Index] == Key)
			{
				return Index;
			}
		}
		return INDEX_NONE;
	}

	template <typename PredicateType>
	SizeType IndexOfByPredicate(PredicateType Predicate) const
	{
		for (SizeType Index = 0; Index < ArrayNum; ++Index)
		{
			if (Predicate(Data[Index]))
			{
				return Index;
			}
		}
		return INDEX_NONE;
	}

	template <typename ComparisonType>
	bool Contains(const ComparisonType& Item) const
	{
		return IndexOfByKey(Item) != INDEX_NONE;
	}

	template <typename PredicateType>
	bool ContainsByPredicate(PredicateType Predicate) const
	{
		return IndexOfByPredicate(Predicate) != INDEX_NONE;
	}

	// Copies matches into a new array in their original order; Result grows through Add, so its
	// capacity follows CalculateSlackGrow.
	template <typename PredicateType>
	TArray FilterByPredicate(PredicateType Predicate) const
	{
		TArray Result;
		for (SizeType Index = 0; Index < ArrayNum; ++Index)
		{
			if (Predicate(Data[Index]))
			{
				Result.Add(Data[Index]);
			}
		}
		return Result;
	}

	// Destroys all elements and sets capacity to exactly Slack, freeing the buffer when Slack is 0
	// and reallocating even to shrink; Max 100 followed by Empty(10) leaves Max 10.
	void Empty(SizeType Slack = 0)
	{
		check(Slack >= 0);
		DestructItems(0, ArrayNum);
		ArrayNum = 0;
		if (ArrayMax != Slack)
		{
			ResizeTo(Slack);
		}
	}

	// Keeps the buffer when it already holds NewSize slots, so clearing and refilling does not
	// reallocate; only a larger NewSize goes through Empty.
	void Reset(SizeType NewSize = 0)
	{
		if (NewSize <= ArrayMax)
		{
			DestructItems(0, ArrayNum);
			ArrayNum = 0;
		}
		else
		{
			Empty(NewSize);
		}
	}

	// Grows to exactly Number slots and never shrinks.
	void Reserve(SizeType Number)
	{
		check(Number >= 0);
		if (Number > ArrayMax)
		{
			ResizeTo(Number);
		}
	}

	// Growing value-initialises the new tail through AddDefaulted; shrinking removes the tail
	// through RemoveAt, which may give memory back.
	void SetNum(SizeType NewNum, EAllowShrinking AllowShrinking = EAllowShrinking::Yes)
	{
		if (NewNum > ArrayNum)
		{
			AddDefaulted(NewNum - ArrayNum);
		}
		else if (NewNum < ArrayNum)
		{
			RemoveAt(NewNum, ArrayNum - NewNum, AllowShrinking);
		}
	}

	UE_ALLOWSHRINKING_BOOL_DEPRECATED("SetNum")
	void SetNum(SizeType NewNum, bool bAllowShrinking)
	{
		SetNum(NewNum, bAllowShrinking ? EAllowShrinking::Yes : EAllowShrinking::No);
	}

	// Same as SetNum, but grows through AddZeroed.
	void SetNumZeroed(SizeType NewNum, EAllowShrinking AllowShrinking = EAllowShrinking::Yes)
	{
		if (NewNum > ArrayNum)
		{
			AddZeroed(NewNum - ArrayNum);
		}
		else if (NewNum < ArrayNum)
		{
			RemoveAt(NewNum, ArrayNum - NewNum, AllowShrinking);
		}
	}

	UE_ALLOWSHRINKING_BOOL_DEPRECATED("SetNumZeroed")
	void SetNumZeroed(SizeType NewNum, bool bAllowShrinking)
	{
		SetNumZeroed(NewNum, bAllowShrinking ? EAllowShrinking::Yes : EAllowShrinking::No);
	}

	/** New elements are value-initialised here rather than left with garbage. */
	void SetNumUninitialized(SizeType NewNum, EAllowShrinking AllowShrinking = EAllowShrinking::Yes)
	{
		SetNumZeroed(NewNum, AllowShrinking);
	}

	UE_ALLOWSHRINKING_BOOL_DEPRECATED("SetNumUninitialized")
	void SetNumUninitialized(SizeType NewNum, bool bAllowShrinking)
	{
		SetNumZeroed(NewNum, bAllowShrinking ? EAllowShrinking::Yes : EAllowShrinking::No);
	}

	// Exact fit: Max becomes Num, and with Num 0 the buffer is freed.
	void Shrink()
	{
		if (ArrayMax != ArrayNum)
		{
			ResizeTo(ArrayNum);
		}
	}

	// Empty(Number) sets capacity to exactly Number before Number copies of Element are
	// constructed.
	void Init(const ElementType& Element, SizeType Number)
	{
		Empty(Number);
		for (SizeType Index = 0; Index < Number; ++Index)
		{
			new (Data + Index) ElementType(Element);
		}
		ArrayNum = Number;
	}

	// std::sort is unstable, so elements that compare equal may change relative order.
	void Sort() { Sort(UE::Core::Private::Array::FLess()); }

	template <typename PredicateType>
	void Sort(const PredicateType& Predicate)
	{
		std::sort(Data, Data + ArrayNum,
				  UE::Core::Private::Array::TDereferenceWrapper<ElementType, PredicateType>{Predicate});
	}

	// Equal elements keep their relative order, at the cost of std::stable_sort's extra work.
	void StableSort() { StableSort(UE::Core::Private::Array::FLess()); }

	template <typename PredicateType>
	void StableSort(const PredicateType& Predicate)
	{
		std::stable_sort(Data, Data + ArrayNum,
						 UE::Core::Private::Array::TDereferenceWrapper<ElementType, PredicateType>{Predicate});
	}

	// Both indices are range-checked first; swapping an index with itself does nothing.
	void Swap(SizeType FirstIndexToSwap, SizeType SecondIndexToSwap)
	{
		RangeCheck(FirstIndexToSwap);
		RangeCheck(SecondIndexToSwap);
		if (FirstIndexToSwap != SecondIndexToSwap)
		{
			::Swap(Data[FirstIndexToSwap], Data[SecondIndexToSwap]);
		}
	}

	// Delegates to Swap, so elements are exchanged through ::Swap rather than as raw bytes.
	void SwapMemory(SizeType FirstIndexToSwap, SizeType SecondIndexToSwap)
	{
		Swap(FirstIndexToSwap, SecondIndexToSwap);
	}

	TIterator CreateIterator() { return TIterator(*this); }

	TConstIterator CreateConstIterator() const { return TConstIterator(*this); }

	// begin and end both bind to ArrayNum, which gives the checked iterators their live count.
	RangedForIteratorType begin() { return RangedForIteratorType(ArrayNum, Data); }

	RangedForConstIteratorType begin() const { return RangedForConstIteratorType(ArrayNum, Data); }

	RangedForIteratorType end() { return RangedForIteratorType(ArrayNum, Data + ArrayNum); }

	RangedForConstIteratorType end() const { return RangedForConstIteratorType(ArrayNum, Data + ArrayNum); }

	// Compares sizes first, then elements pairwise with ==; capacity plays no part.
	friend bool operator==(const TArray& Lhs, const TArray& Rhs)
	{
		if (Lhs.Num() != Rhs.Num())
		{
			return false;
		}
		for (SizeType Index = 0; Index < Lhs.Num(); ++Index)
		{
			if (!(Lhs.Data[Index] == Rhs.Data[Index]))
			{
				return false;
			}
		}
		return true;
	}

	friend bool operator!=(const TArray& Lhs, const TArray& Rhs) { return !(Lhs == Rhs); }

private:
	// Tests against the whole allocation up to ArrayMax, not just the live elements.
	void CheckAddressIsNotInArray(const ElementType* Address) const
	{
		checkf(Address < Data || Address >= Data + ArrayMax,
			   TEXT("Attempting to use a container element which already comes from the container being modified"));
	}

	// A zero request returns null without allocating, which keeps Data null for an empty buffer;
	// memory is aligned to alignof(ElementType) and holds no constructed objects.
	static ElementType* Allocate(SizeType Count)
	{
		if (Count == 0)
		{
			return nullptr;
		}
		return static_cast<ElementType*>(
			::operator new(static_cast<SIZE_T>(Count) * sizeof(ElementType), std::align_val_t(alignof(ElementType))));
	}

	// Must pair with Allocate: it uses aligned delete with the same alignment.
	static void Free(ElementType* Ptr)
	{
		if (Ptr)
		{
			::operator delete(static_cast<void*>(Ptr), std::align_val_t(alignof(ElementType)));
		}
	}

	// Moves Count elements from Source to Dest and destroys the originals, leaving the Source
	// slots raw. Trivially copyable types use memmove, which handles overlap; other types copy
	// forwards when moving down and backwards when moving up, so no source is overwritten before
	// it is read. Shifting 3 elements from index 2 to 4 moves 4 to 6, then 3 to 5, then 2 to 4.
	static void Relocate(ElementType* Dest, ElementType* Source, SizeType Count)
	{
		if constexpr (std::is_trivially_copyable_v<ElementType>)
		{
			if (Count > 0)
			{
				std::memmove(static_cast<void*>(Dest), static_cast<const void*>(Source),
							 static_cast<SIZE_T>(Count) * sizeof(ElementType));
			}
		}
		else if (Dest < Source)
		{
			for (SizeType Index = 0; Index < Count; ++Index)
			{
				new (Dest + Index) ElementType(MoveTemp(Source[Index]));
				Source[Index].~ElementType();
			}
		}
		else
		{
			for (SizeType Index = Count - 1; Index >= 0; --Index)
			{
				new (Dest + Index) ElementType(MoveTemp(Source[Index]));
				Source[Index].~ElementType();
			}
		}
	}

	// Trivially destructible types skip the loop entirely; Count zero does nothing.
	void DestructItems(SizeType Index, SizeType Count)
	{
		if constexpr (!std::is_trivially_destructible_v<ElementType>)
		{
			for (SizeType It = Index; It < Index + Count; ++It)
			{
				Data[It].~ElementType();
			}
		}
	}

	// Constructs Count value-initialised elements in raw slots starting at Index; callers have
	// already made those slots part of the count.
	void ValueConstruct(SizeType Index, SizeType Count)
	{
		// Through a local pointer: stores of bytes could alias Data, which would be read again for every element.
		ElementType* const First = Data + Index;
		for (SizeType It = 0; It < Count; ++It)
		{
			new (First + It) ElementType();
		}
	}

	// A NewMax below ArrayNum is rejected because live elements would not fit; zero frees the
	// buffer, and any other size allocates anew and relocates, even when shrinking.
	void ResizeTo(SizeType NewMax)
	{
		check(NewMax >= ArrayNum);
		if (NewMax == ArrayMax)
		{
			return;
		}
		if (NewMax == 0)
		{
			Free(Data);
			Data = nullptr;
			ArrayMax = 0;
			return;
		}
		ElementType* NewData = Allocate(NewMax);
		Relocate(NewData, Data, ArrayNum);
		Free(Data);
		Data = NewData;
		ArrayMax = NewMax;
	}

	// Grows by about 1.375 times plus 16: 5 gives 5 + 1 + 16 = 22, 100 gives 100 + 37 + 16 = 153,
	// and anything up to 4 gives 4.
	static SizeType CalculateSlackGrow(SizeType NumElements)
	{
		constexpr SizeType FirstGrow = 4;
		constexpr SizeType ConstantGrow = 16;
		if (NumElements <= FirstGrow)
		{
			return FirstGrow;
		}
		return NumElements + 3 * NumElements / 8 + ConstantGrow;
	}

	// Shrinks to an exact fit when the array is less than two-thirds full (3 * Num < 2 * Max) or
	// the slack reaches 16384 bytes, and also more than 64 slots are free or none are used. Max
	// 200 with Num 50 shrinks to 50; Max 100 with Num 60 keeps its buffer because only 40 slots
	// are free.
	void ShrinkIfWasteful()
	{
		const SizeType Slack = ArrayMax - ArrayNum;
		const bool bTooMuchSlack =
			3 * ArrayNum < 2 * ArrayMax || static_cast<SIZE_T>(Slack) * sizeof(ElementType) >= 16384;
		if (bTooMuchSlack && (Slack > 64 || ArrayNum == 0))
		{
			ResizeTo(ArrayNum);
		}
	}

	// Raises ArrayNum without constructing anything, so the caller must construct slots [OldNum,
	// OldNum + Count) before they are read or destroyed; returns the first new index.
	SizeType AddUninitializedImpl(SizeType Count)
	{
		check(Count >= 0);
		const SizeType OldNum = ArrayNum;
		if (ArrayNum + Count > ArrayMax)
		{
			ResizeTo(CalculateSlackGrow(ArrayNum + Count));
		}
		ArrayNum += Count;
		return OldNum;
	}

	// Index may equal ArrayNum to append. Elements from Index onward move up by Count, leaving raw
	// slots: with Num 4, Index 1 and Count 2, elements 1..3 move to 3..5, slots 1 and 2 are raw,
	// and Num becomes 6.
	void InsertUninitializedImpl(SizeType Index, SizeType Count)
	{
		checkf(Index >= 0 && Index <= ArrayNum,
			   TEXT("Array insert index out of bounds: %lld into an array of size %lld"), static_cast<int64>(Index),
			   static_cast<int64>(ArrayNum));
		if (ArrayNum + Count > ArrayMax)
		{
			ResizeTo(CalculateSlackGrow(ArrayNum + Count));
		}
		Relocate(Data + Index + Count, Data + Index, ArrayNum - Index);
		ArrayNum += Count;
	}

	// The source is copied first because Ptr may point into this array, whose elements
	// InsertUninitializedImpl shifts or reallocates; the moved-from copies are destroyed when
	// Copies goes out of scope.
	SizeType InsertCopies(const ElementType* Ptr, SizeType Count, SizeType Index)
	{
		TArray Copies(Ptr, Count);
		InsertUninitializedImpl(Index, Count);
		for (SizeType It = 0; It < Count; ++It)
		{
			new (Data + Index + It) ElementType(MoveTemp(Copies.Data[It]));
		}
		return Index;
	}

	// Requires an empty array; the existing buffer is kept when large enough, otherwise it is
	// resized to exactly Count + ExtraSlack. Source may point to any type, so converting and view
	// constructors share this path.
	void CopyToEmpty(const auto* Source, SizeType Count, SizeType ExtraSlack)
	{
		check(ArrayNum == 0);
		if (Count + ExtraSlack > ArrayMax)
		{
			ResizeTo(Count + ExtraSlack);
		}
		for (SizeType Index = 0; Index < Count; ++Index)
		{
			new (Data + Index) ElementType(Source[Index]);
		}
		ArrayNum = Count;
	}

	// Count <= 0 returns before the bounds check, so any Index passes with zero Count. Otherwise
	// the range is destroyed and the tail moves down: with Num 6, RemoveAt(1, 2) destroys 1 and 2,
	// moves 3..5 to 1..3, and Num becomes 4.
	void RemoveAtImpl(SizeType Index, SizeType Count, EAllowShrinking AllowShrinking)
	{
		if (Count <= 0)
		{
			return;
		}
		checkf(Index >= 0 && Count >= 0 && Index + Count <= ArrayNum,
			   TEXT("Array RemoveAt out of bounds: %lld,%lld from an array of size %lld"), static_cast<int64>(Index),
			   static_cast<int64>(Count), static_cast<int64>(ArrayNum));
		DestructItems(Index, Count);
		Relocate(Data + Index, Data + Index + Count, ArrayNum - Index - Count);
		ArrayNum -= Count;
		if (AllowShrinking == EAllowShrinking::Yes)
		{
			ShrinkIfWasteful();
		}
	}

	// With Num 10, Index 2 and Count 2, six elements follow the hole, so old 8 and 9 fill slots 2
	// and 3 and Num becomes 8; with Count 5 only three follow, so 7..9 fill 2..4 and Num becomes
	// 5.
	void RemoveAtSwapImpl(SizeType Index, SizeType Count, EAllowShrinking AllowShrinking)
	{
		if (Count <= 0)
		{
			return;
		}
		checkf(Index >= 0 && Count >= 0 && Index + Count <= ArrayNum,
			   TEXT("Array RemoveAtSwap out of bounds: %lld,%lld from an array of size %lld"),
			   static_cast<int64>(Index), static_cast<int64>(Count), static_cast<int64>(ArrayNum));
		DestructItems(Index, Count);
		// Fill the hole from the end of the array, moving no more than the hole holds.
		const SizeType NumElementsAfterHole = ArrayNum - (Index + Count);
		const SizeType NumToMove = NumElementsAfterHole < Count ? NumElementsAfterHole : Count;
		Relocate(Data + Index, Data + ArrayNum - NumToMove, NumToMove);
		ArrayNum -= Count;
		if (AllowShrinking == EAllowShrinking::Yes)
		{
			ShrinkIfWasteful();
		}
	}

	// Null exactly when ArrayMax is 0.
	ElementType* Data = nullptr;
	// Number of constructed elements, at the front of Data.
	SizeType ArrayNum = 0;
	// Capacity in elements; slots past ArrayNum are raw storage.
	SizeType ArrayMax = 0;
};

#include "Containers/ArrayView.h"

// Defined after the class and the ArrayView.h include, where TArrayView is a complete type;
// elements are copied through CopyToEmpty into an exactly sized buffer.
template <typename InElementType, typename InAllocatorType>
template <typename OtherElementType, typename OtherSizeType>
TArray<InElementType, InAllocatorType>::TArray(const TArrayView<OtherElementType, OtherSizeType>& Other)
{
	CopyToEmpty(Other.GetData(), static_cast<SizeType>(Other.Num()), 0);
}

// Reserves exactly the combined count, then copy-constructs each viewed element at the end,
// raising ArrayNum after each.
template <typename InElementType, typename InAllocatorType>
template <typename OtherElementType, typename OtherSizeType>
void TArray<InElementType, InAllocatorType>::Append(const TArrayView<OtherElementType, OtherSizeType>& Source)
{
	Reserve(ArrayNum + static_cast<SizeType>(Source.Num()));
	for (const auto& Item : Source)
	{
		new (Data + ArrayNum) ElementType(Item);
		++ArrayNum;
	}
}
