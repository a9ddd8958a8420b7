#pragma once

#include "CoreTypes.h"
#include "Misc/AssertionMacros.h"

#include <type_traits>
#include <utility>

/**
 * A run of characters that some other string owns: a pointer and a length, not null-terminated. Made from a
 * string (FString converts to FStringView), a pointer and a length, or a null-terminated literal.
 */
template <typename CharType>
class TStringView
{
public:
	using ElementType = CharType;

	constexpr TStringView() = default;

	constexpr TStringView(const CharType* InData, int32 InSize) : DataPtr(InData), Size(InSize) {}

	TStringView(const CharType* InData) : DataPtr(InData), Size(InData ? Length(InData) : 0) {}

	/** Any string of these characters that gives its characters with operator* and its length with Len(). */
	template <typename RangeType,
			  typename = std::enable_if_t<std::is_same_v<std::decay_t<decltype(*std::declval<const RangeType&>())>, const CharType*> &&
										  std::is_convertible_v<decltype(std::declval<const RangeType&>().Len()), int32>>>
	TStringView(const RangeType& Range) : DataPtr(*Range), Size(Range.Len())
	{
	}

	constexpr const CharType* GetData() const { return DataPtr; }
	constexpr int32 Len() const { return Size; }
	constexpr bool IsEmpty() const { return Size == 0; }

	const CharType& operator[](int32 Index) const
	{
		check(Index >= 0 && Index < Size);
		return DataPtr[Index];
	}

	TStringView Left(int32 Count) const { return TStringView(DataPtr, Clamp(Count)); }
	TStringView LeftChop(int32 Count) const { return TStringView(DataPtr, Size - Clamp(Count)); }
	TStringView Right(int32 Count) const
	{
		const int32 Kept = Clamp(Count);
		return TStringView(DataPtr + Size - Kept, Kept);
	}
	TStringView RightChop(int32 Count) const
	{
		const int32 Chopped = Clamp(Count);
		return TStringView(DataPtr + Chopped, Size - Chopped);
	}
	TStringView Mid(int32 Position, int32 Count) const { return RightChop(Position).Left(Count); }

	const CharType* begin() const { return DataPtr; }
	const CharType* end() const { return DataPtr + Size; }

private:
	static int32 Length(const CharType* Chars)
	{
		int32 Count = 0;
		while (Chars[Count])
		{
			++Count;
		}
		return Count;
	}

	int32 Clamp(int32 Count) const { return Count < 0 ? 0 : (Count > Size ? Size : Count); }

	const CharType* DataPtr = nullptr;
	int32 Size = 0;
};

using FStringView = TStringView<TCHAR>;
using FAnsiStringView = TStringView<ANSICHAR>;
