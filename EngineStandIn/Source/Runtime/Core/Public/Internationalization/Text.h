/*
 * Declares FText, the options and argument types used to build one from numbers and patterns, and
 * FTextInspector, which reads where a text came from. An FText holds a pointer to a const
 * FTextData with its display string, optional namespace and key, and ETextFlag bits;
 * FTextInspector and FInternationalization are friends so they can read it. A pattern is wrapped
 * in FTextFormat and each value in FFormatArgumentValue. The variadic Format, FormatOrdered and
 * FormatNamed templates at the end pack loose arguments into an ordered array or a named map, then
 * call the non-template Format overloads.
 */
#pragma once

#include "CoreTypes.h"
#include "Containers/Array.h"
#include "Containers/Map.h"
#include "Containers/UnrealString.h"
#include "Misc/Optional.h"
#include "Templates/SharedPointer.h"
#include "UObject/NameTypes.h"

#include <memory>
#include <type_traits>

/* Declared ahead because FText's members take FTextFormat by value and the argument aliases name
   FFormatArgumentValue before either class is defined. */
class FCulture;
class FText;
class FTextFormat;
class FFormatArgumentValue;

using FCulturePtr = TSharedPtr<FCulture, ESPMode::ThreadSafe>;

namespace ETextFlag
{
	/* Each flag is a distinct bit, so several can be ORed into FTextData::Flags; Transient |
	   Immutable, for example, is 1 + 8 = 9. */
	enum Type
	{
		Transient = (1 << 0),
		CultureInvariant = (1 << 1),
		ConvertedProperty = (1 << 2),
		Immutable = (1 << 3),
		InitializedFromString = (1 << 4),
	};
}

namespace ETextComparisonLevel
{
	/* Default comes first, so its value is 0; EqualTo and CompareTo use it when no level is
	   passed. */
	enum Type
	{
		Default,
		Primary,
		Secondary,
		Tertiary,
		Quaternary,
		Quinary
	};
}

enum class ERoundingMode : uint8
{
	HalfToEven,
	HalfFromZero,
	HalfToZero,
	FromZero,
	ToZero,
	ToNegativeInfinity,
	ToPositiveInfinity,
};

/** How AsNumber writes a number; the defaults give "1,234.568" for 1234.5678. */
struct CORE_API FNumberFormattingOptions
{
	bool AlwaysSign = false;
	bool UseGrouping = true;
	ERoundingMode RoundingMode = ERoundingMode::HalfToEven;
	int32 MinimumIntegralDigits = 1;
	int32 MaximumIntegralDigits = 309;
	int32 MinimumFractionalDigits = 0;
	int32 MaximumFractionalDigits = 3;

	/* Each setter assigns one field and returns this object, so settings chain in one expression:
	   FNumberFormattingOptions().SetUseGrouping(false).SetMaximumFractionalDigits(1). */
	FNumberFormattingOptions& SetAlwaysSign(bool InValue)
	{
		AlwaysSign = InValue;
		return *this;
	}

	FNumberFormattingOptions& SetUseGrouping(bool InValue)
	{
		UseGrouping = InValue;
		return *this;
	}

	FNumberFormattingOptions& SetRoundingMode(ERoundingMode InValue)
	{
		RoundingMode = InValue;
		return *this;
	}

	FNumberFormattingOptions& SetMinimumIntegralDigits(int32 InValue)
	{
		MinimumIntegralDigits = InValue;
		return *this;
	}

	FNumberFormattingOptions& SetMaximumIntegralDigits(int32 InValue)
	{
		MaximumIntegralDigits = InValue;
		return *this;
	}

	FNumberFormattingOptions& SetMinimumFractionalDigits(int32 InValue)
	{
		MinimumFractionalDigits = InValue;
		return *this;
	}

	FNumberFormattingOptions& SetMaximumFractionalDigits(int32 InValue)
	{
		MaximumFractionalDigits = InValue;
		return *this;
	}

	/* These return references, not copies, and the options cannot be changed through them. */
	static const FNumberFormattingOptions& DefaultWithGrouping();
	static const FNumberFormattingOptions& DefaultNoGrouping();
};

using FFormatNamedArguments = TMap<FString, FFormatArgumentValue>;
using FFormatOrderedArguments = TArray<FFormatArgumentValue>;

/**
 * Text shown to the user. Texts made by LOCTEXT / NSLOCTEXT keep their namespace and key; texts made from
 * strings, numbers or formats have none. Numbers are written as the engine's invariant (English) culture
 * writes them. Copies share their data.
 */
class CORE_API FText
{
public:
	FText() = default;

	static const FText& GetEmpty();

	static FText FromString(const FString& String);
	static FText FromString(FString&& String);
	static FText FromName(const FName& Val);
	static FText AsCultureInvariant(const FString& String);
	static FText AsCultureInvariant(FString&& String);
	static FText AsCultureInvariant(FText Text);

	static FText AsNumber(float Val, const FNumberFormattingOptions* const Options = nullptr,
						  const FCulturePtr& TargetCulture = FCulturePtr());
	static FText AsNumber(double Val, const FNumberFormattingOptions* const Options = nullptr,
						  const FCulturePtr& TargetCulture = FCulturePtr());
	static FText AsNumber(int8 Val, const FNumberFormattingOptions* const Options = nullptr,
						  const FCulturePtr& TargetCulture = FCulturePtr());
	static FText AsNumber(int16 Val, const FNumberFormattingOptions* const Options = nullptr,
						  const FCulturePtr& TargetCulture = FCulturePtr());
	static FText AsNumber(int32 Val, const FNumberFormattingOptions* const Options = nullptr,
						  const FCulturePtr& TargetCulture = FCulturePtr());
	static FText AsNumber(int64 Val, const FNumberFormattingOptions* const Options = nullptr,
						  const FCulturePtr& TargetCulture = FCulturePtr());
	static FText AsNumber(uint8 Val, const FNumberFormattingOptions* const Options = nullptr,
						  const FCulturePtr& TargetCulture = FCulturePtr());
	static FText AsNumber(uint16 Val, const FNumberFormattingOptions* const Options = nullptr,
						  const FCulturePtr& TargetCulture = FCulturePtr());
	static FText AsNumber(uint32 Val, const FNumberFormattingOptions* const Options = nullptr,
						  const FCulturePtr& TargetCulture = FCulturePtr());
	static FText AsNumber(uint64 Val, const FNumberFormattingOptions* const Options = nullptr,
						  const FCulturePtr& TargetCulture = FCulturePtr());

	static FText Format(FTextFormat Fmt, const FFormatNamedArguments& InArguments);
	static FText Format(FTextFormat Fmt, const FFormatOrderedArguments& InArguments);

	/** Fills {0}, {1}, ... with the arguments in order. */
	template <typename... ArgTypes>
	requires(!(sizeof...(ArgTypes) == 1 && (std::is_same_v<std::decay_t<ArgTypes>, FFormatNamedArguments> || ...) ||
			   (std::is_same_v<std::decay_t<ArgTypes>, FFormatOrderedArguments> || ...))) static FText
		Format(FTextFormat Fmt, ArgTypes&&... Args);

	/* Forwards every argument unchanged to Format, so one FFormatOrderedArguments passed here
	   reaches the non-template overload, and loose values reach the variadic template. */
	template <typename... ArgTypes>
	static FText FormatOrdered(FTextFormat Fmt, ArgTypes&&... Args);

	/** Takes name/value pairs: FormatNamed(Fmt, TEXT("Count"), 3, TEXT("Name"), NameText). */
	template <typename... ArgTypes>
	static FText FormatNamed(FTextFormat Fmt, ArgTypes&&... Args);

	static FText TrimPrecedingAndTrailing(const FText& InText);

	const FString& ToString() const;
	FString BuildSourceString() const;

	bool IsEmpty() const;
	bool IsEmptyOrWhitespace() const;
	bool IsNumeric() const;
	bool IsTransient() const;
	bool IsCultureInvariant() const;
	bool IsInitializedFromString() const;
	/* Always false; FTextData keeps nothing that links a text to a string table. */
	bool IsFromStringTable() const { return false; }
	bool ShouldGatherForLocalization() const;

	bool EqualTo(const FText& Other,
				 const ETextComparisonLevel::Type ComparisonLevel = ETextComparisonLevel::Default) const;
	bool EqualToCaseIgnored(const FText& Other) const;
	int32 CompareTo(const FText& Other,
					const ETextComparisonLevel::Type ComparisonLevel = ETextComparisonLevel::Default) const;
	int32 CompareToCaseIgnored(const FText& Other) const;
	bool IdenticalTo(const FText& Other) const;

	FText ToUpper() const;
	FText ToLower() const;

private:
	friend class FTextInspector;
	friend class FInternationalization;

	/* The data every copy of a text shares. Flags holds ETextFlag::Type bits ORed together;
	   Namespace and Key are optional because only some texts have them. */
	struct FTextData
	{
		FString DisplayString;
		TOptional<FString> Namespace;
		TOptional<FString> Key;
		uint32 Flags = 0;
	};

	static FText Make(FString&& DisplayString, uint32 Flags);

	/* Because the pointee is const, no holder can change data that other copies share. This is why
	   ToUpper and ToLower are const and return a new FText. */
	std::shared_ptr<const FTextData> Data;
};

/** An argument of FText::Format: a number (written with the culture's digit grouping) or a text. */
class CORE_API FFormatArgumentValue
{
public:
	/* Says which union member below, or TextValue, holds the argument. */
	enum class EType : uint8
	{
		Int,
		UInt,
		Float,
		Double,
		Text
	};

	/* With no value, the argument is the empty text, which matches Type's default of Text. */
	FFormatArgumentValue() : FFormatArgumentValue(FText::GetEmpty()) {}

	/* Both signed widths become Int and share the 64-bit IntValue, so the width of the original
	   type is not kept. */
	FFormatArgumentValue(int32 Value) : Type(EType::Int), IntValue(Value) {}

	FFormatArgumentValue(int64 Value) : Type(EType::Int), IntValue(Value) {}

	/* Both unsigned widths become UInt in the 64-bit UIntValue. */
	FFormatArgumentValue(uint32 Value) : Type(EType::UInt), UIntValue(Value) {}

	FFormatArgumentValue(uint64 Value) : Type(EType::UInt), UIntValue(Value) {}

	FFormatArgumentValue(float Value) : Type(EType::Float), FloatValue(Value) {}

	FFormatArgumentValue(double Value) : Type(EType::Double), DoubleValue(Value) {}

	FFormatArgumentValue(const FText& Value) : Type(EType::Text), TextValue(Value) {}

	FFormatArgumentValue(FText&& Value) : Type(EType::Text), TextValue(MoveTemp(Value)) {}

	EType GetType() const { return Type; }

	/* Valid only for Text arguments; calling this on a number argument fails the check. */
	const FText& GetTextValue() const
	{
		check(Type == EType::Text);
		return TextValue;
	}

	/** The argument as it appears in a formatted text. */
	FString ToFormattedString() const;

private:
	EType Type = EType::Text;
	/* Each constructor sets only the member that matches Type. IntValue's initializer zeroes it
	   when a constructor sets no member, as the Text constructors do. */
	union
	{
		int64 IntValue = 0;
		uint64 UIntValue;
		float FloatValue;
		double DoubleValue;
	};
	/* Kept outside the union because FText holds a shared pointer, which would need hand-written
	   construction and destruction inside a union. For number arguments it stays
	   default-constructed. */
	FText TextValue;
};

/** A format pattern: "{0} of {1}" or "{Count} files". A backtick escapes the next character. */
class CORE_API FTextFormat
{
public:
	FTextFormat() = default;

	/* Not explicit, so a LOCTEXT or any FText can be passed wherever an FTextFormat is expected. */
	FTextFormat(const FText& InText) : SourceText(InText) {}

	static FTextFormat FromString(const FString& InString) { return FTextFormat(FText::FromString(InString)); }

	const FText& GetSourceText() const { return SourceText; }

	/* Always true; nothing here parses or checks the pattern. */
	bool IsValid() const { return true; }

private:
	FText SourceText;
};

/** Reads what a text was made from. */
class CORE_API FTextInspector
{
public:
	/* Static readers of FText's private data; they need FTextInspector to be a friend of FText. */
	static TOptional<FString> GetNamespace(const FText& Text);
	static TOptional<FString> GetKey(const FText& Text);
	static const FString* GetSourceString(const FText& Text);
	static const FString& GetDisplayString(const FText& Text);
	static uint32 GetFlags(const FText& Text);
};

/* The requires clause keeps two kinds of call off this template: exactly one argument that is an
   FFormatNamedArguments, and any call that includes an FFormatOrderedArguments. Those calls go to
   the non-template overloads. Otherwise each argument becomes an FFormatArgumentValue in order, so
   Format(Fmt, 3, NameText) fills {0} with 3 and {1} with NameText. */
template <typename... ArgTypes>
requires(!(sizeof...(ArgTypes) == 1 && (std::is_same_v<std::decay_t<ArgTypes>, FFormatNamedArguments> || ...) ||
		   (std::is_same_v<std::decay_t<ArgTypes>, FFormatOrderedArguments> ||
			...))) FText FText::Format(FTextFormat Fmt, ArgTypes&&... Args)
{
	FFormatOrderedArguments Arguments;
	/* Reserves room for every argument at once, so the array is not regrown while values are
	   added. */
	Arguments.Reserve(sizeof...(ArgTypes));
	(Arguments.Emplace(Forward<ArgTypes>(Args)), ...);
	/* The cast to a const reference makes the array an exact match for the non-template overload,
	   so the call cannot come back to this template. */
	return Format(MoveTemp(Fmt), static_cast<const FFormatOrderedArguments&>(Arguments));
}

template <typename... ArgTypes>
FText FText::FormatOrdered(FTextFormat Fmt, ArgTypes&&... Args)
{
	return Format(MoveTemp(Fmt), Forward<ArgTypes>(Args)...);
}

namespace UE::Core::Private::Text
{
	/* Ends the recursion once every pair has been taken. */
	inline void AddNamedArguments(FFormatNamedArguments&)
	{
	}

	/* Takes the first name/value pair, makes the name an FString key and the value an
	   FFormatArgumentValue, then recurses on the rest. The map keeps one value per key, so a
	   repeated name does not add a second entry. */
	template <typename NameType, typename ValueType, typename... RestTypes>
	void AddNamedArguments(FFormatNamedArguments& Arguments, NameType&& Name, ValueType&& Value, RestTypes&&... Rest)
	{
		Arguments.Add(FString(Forward<NameType>(Name)), FFormatArgumentValue(Forward<ValueType>(Value)));
		AddNamedArguments(Arguments, Forward<RestTypes>(Rest)...);
	}
}

template <typename... ArgTypes>
FText FText::FormatNamed(FTextFormat Fmt, ArgTypes&&... Args)
{
	/* An odd count would leave a name without a value, so it fails to compile. FormatNamed(Fmt,
	   TEXT("Count"), 3) has two arguments and passes. */
	static_assert(sizeof...(ArgTypes) % 2 == 0, "FormatNamed takes name/value pairs");
	FFormatNamedArguments Arguments;
	UE::Core::Private::Text::AddNamedArguments(Arguments, Forward<ArgTypes>(Args)...);
	return Format(MoveTemp(Fmt), static_cast<const FFormatNamedArguments&>(Arguments));
}

/* Lets generic code that calls LexToString turn a text into its display string; the string is
   returned by value, as a copy. */
inline FString LexToString(const FText& Text)
{
	return Text.ToString();
}
